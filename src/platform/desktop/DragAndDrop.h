#pragma once

#include <string>

namespace platform {

// Starting a drag of text. (Controls accept dropped text themselves.) Tests install a fake.
class DragAndDrop {
public:
    virtual ~DragAndDrop() = default;

    // Drags text, showing the rectangle (x, y, w, h) given in window coordinates around the
    // pointer. Returns when the drag is over.
    virtual void StartTextDrag(const std::string& text, double x, double y, double w, double h) = 0;

    static DragAndDrop& Current();
    // Installs dragAndDrop (not owned); nullptr puts the desktop's back.
    static void Install(DragAndDrop* dragAndDrop);
};

}  // namespace platform
