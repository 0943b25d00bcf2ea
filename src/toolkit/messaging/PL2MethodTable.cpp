/*
 * Resolves a name by walking from this table along mBase and taking the first table that holds it.
 */
#include "toolkit/messaging/PL2MethodTable.h"

namespace toolkit {

const PL2MethodTable::Method* PL2MethodTable::find(const std::string& name) const {
    // A class's own entry hides a base entry of the same name.
    for (const PL2MethodTable* table = this; table != nullptr; table = table->mBase) {
        if (const auto found = table->mMethods.find(name); found != table->mMethods.end()) {
            return &found->second;
        }
    }
    return nullptr;
}

}  // namespace toolkit
