#pragma once

#include <memory>
#include <vector>

#include "platform/desktop/Control.h"

namespace testing_support {

// Where a control is expected in its window.
struct ControlPlace {
    std::shared_ptr<platform::Control> Control;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    // Expects the control's bounds to be these.
    void Expect() const;
    // Expects each control at its place; a failure names the control.
    static void ExpectAll(const std::vector<ControlPlace>& places);
};

}  // namespace testing_support
