#pragma once

#include <string>
#include <vector>

#include "platform/Variant.h"

namespace toolkit {

// A toolkit object that can be called by method name. The bodies here are the shared defaults of
// an object that answers no name.
class PL2Object {
public:
    virtual ~PL2Object() = default;

    // Calls the method called name with the positional parameters. Raises
    // PL2MethodNotFoundException, carrying name and params, when the object does not answer name.
    virtual platform::Variant performMethod(const std::string& name,
                                            const std::vector<platform::Variant>& params);
    // True exactly when performMethod answers name.
    virtual bool respondsToMethod(const std::string& name) const;
};

}  // namespace toolkit
