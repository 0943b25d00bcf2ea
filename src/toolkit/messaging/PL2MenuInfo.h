#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/Variant.h"

namespace toolkit {

// A snapshot of one menu item's state (Plinth2Utilities::PL2MenuItemToMenuInfo makes them).
class PL2MenuInfo : public platform::Object {
public:
    bool Enabled = false;
    platform::Variant Tag;
    std::string Text;
};

}  // namespace toolkit
