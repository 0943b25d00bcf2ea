#include "toolkit/messaging/PL2Object.h"

#include "toolkit/messaging/PL2MethodNotFoundException.h"

namespace toolkit {

platform::Variant PL2Object::performMethod(const std::string& name,
                                           const std::vector<platform::Variant>& params) {
    throw PL2MethodNotFoundException(name, params);
}

bool PL2Object::respondsToMethod(const std::string& /*name*/) const {
    return false;
}

}  // namespace toolkit
