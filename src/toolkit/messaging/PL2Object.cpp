/*
 * Supplies the default PL2Object behaviour. Name calls go through the virtual methodTable, so a
 * subclass that overrides it with its chained table changes performMethod and respondsToMethod
 * together. Key-path notices and messages are ignored.
 */
#include "toolkit/messaging/PL2Object.h"

#include "toolkit/messaging/PL2MethodNotFoundException.h"

namespace toolkit {

void PL2Object::observeValueForKeyPath(const std::string& /*keyPath*/,
                                       const std::shared_ptr<PL2Object>& /*object*/,
                                       const platform::DictionaryRef& /*change*/) {}

platform::Variant PL2Object::performMethod(const std::string& name,
                                           const platform::VariantArray& params) {
    if (const PL2MethodTable::Method* method = methodTable().find(name)) {
        // The method is called with *this; the table's wrapper casts it to the class that
        // registered the name.
        return (*method)(*this, params);
    }
    throw PL2MethodNotFoundException(name, params);
}

bool PL2Object::respondsToMethod(const std::string& name) const {
    return methodTable().find(name) != nullptr;
}

void PL2Object::PL2Object_Action(const std::shared_ptr<PL2Object>& /*sender*/,
                                 const std::shared_ptr<PL2Message>& /*message*/) {}

const PL2MethodTable& PL2Object::methodTable() const {
    // A function-local static, built once, whose address can serve as the base of a subclass
    // table.
    static const PL2MethodTable root;
    return root;
}

}  // namespace toolkit
