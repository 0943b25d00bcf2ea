#pragma once

#include <string>

#include "platform/values/Object.h"
#include "platform/values/Variant.h"

namespace toolkit {

// A snapshot of one menu item's state (Plinth2Utilities::PL2MenuItemToMenuInfo makes them).
class PL2MenuInfo : public platform::Object {
public:
    bool Enabled = false;
    platform::Variant Tag;
    std::string Text;
};

}  // namespace toolkit
