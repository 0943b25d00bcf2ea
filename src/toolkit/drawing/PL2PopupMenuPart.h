#pragma once

#include <string>

namespace toolkit {

// What the default theme reads of a pop-up menu besides the view itself: the text of the row it
// shows. The pop-up menu implements it.
class PL2PopupMenuPart {
public:
    virtual ~PL2PopupMenuPart() = default;

    virtual std::string text() const = 0;
};

}  // namespace toolkit
