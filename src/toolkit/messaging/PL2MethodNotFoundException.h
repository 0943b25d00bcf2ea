#pragma once

#include <string>
#include <vector>

#include "platform/values/RuntimeException.h"
#include "platform/values/Variant.h"

namespace toolkit {

// A message by name that nobody answers. Its own message text stays empty.
class PL2MethodNotFoundException : public platform::RuntimeException {
public:
    PL2MethodNotFoundException(std::string name, std::vector<platform::Variant> params);

    std::string TypeName() const override { return "PL2MethodNotFoundException"; }

    const std::string& methodName() const { return mMethodName; }
    const std::vector<platform::Variant>& methodParams() const { return mMethodParams; }

private:
    std::string mMethodName;
    std::vector<platform::Variant> mMethodParams;
};

}  // namespace toolkit
