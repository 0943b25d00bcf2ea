#pragma once

#include <cstdint>
#include <optional>

namespace toolkit {

// The pace at which a text field scrolls while a drag holds the pointer beyond one of its edges:
// one pace for the whole program, shared by every field. A step falls due more than 10 ticks
// after the one before, which may belong to an earlier drag or another field; the very first
// step of the run waits a full interval. A step is 5 pixels after the pointer was last inside a
// field's text, then 50, then half as large again each time (75, 112, 168, ...).
class PL2DragScroll {
public:
    // The pointer is over the text: the next step is 5 pixels.
    static void pointerInside();
    // The pointer is beyond an edge of a text wider than its field: the step in pixels when one
    // is due now, which moves the pace on; nothing when the interval has not passed.
    static std::optional<int64_t> dueStep();
    // The pace of a new run: between tests, and when the application quits.
    static void reset();
};

}  // namespace toolkit
