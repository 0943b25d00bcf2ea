#pragma once

#include <cstdint>

namespace toolkit {

// What the default theme reads of a check box or radio button besides the view itself and the
// parameters it is handed: the state it draws in. The state button implements it.
class PL2StateButtonPart {
public:
    virtual ~PL2StateButtonPart() = default;

    // PL2Control::On at the button's maximum, else Pressed while the mouse is down in one of its
    // spots and within it, else Normal.
    virtual int64_t controlState() const = 0;
};

}  // namespace toolkit
