#pragma once

#include "platform/values/Dictionary.h"
#include "platform/values/Object.h"

namespace toolkit {

// What is dragged, as a host hands it to its views' drag events, which pass it on unchanged. The
// toolkit makes none: dragging views is not built, and every surface answers nil when asked to
// make one.
class PL2DragObject : public platform::Object {
public:
    // Whatever the maker of the drag keeps with it; nil until set.
    platform::DictionaryRef UserData;

    // The drag goes on while the button is held; nothing is done.
    virtual void ContinueDragTracking() {}
};

}  // namespace toolkit
