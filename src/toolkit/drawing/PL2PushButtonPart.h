#pragma once

#include <string>

namespace toolkit {

// What the default theme reads of a push button besides the view itself: its caption. The push
// button implements it.
class PL2PushButtonPart {
public:
    virtual ~PL2PushButtonPart() = default;

    virtual std::string text() const = 0;
};

}  // namespace toolkit
