#pragma once

#include <cstdint>

namespace toolkit {

// The drawing state of a toolkit control, which the buttons and the scroll bar produce and a
// theme turns into a fill colour.
namespace PL2Control {
enum State : int64_t {
    Normal = 0,
    // The mouse went down in a hot spot and is still within it.
    Pressed = 1,
    Disabled = 2,
    // A state button at its maximum value.
    On = 3,
};
}  // namespace PL2Control

}  // namespace toolkit
