/*
 * Stands in for drag and drop from construction to destruction. It records every text drag started
 * meanwhile, in start order, with its text and rectangle, for the test to read.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/desktop/DragAndDrop.h"

namespace testing_support {

// Records the drags started while it lives; nothing is dragged.
class FakeDragAndDrop final : public platform::DragAndDrop {
public:
    // One started drag: its text and the rectangle given with it.
    struct Drag {
        std::string Text;
        double X = 0;
        double Y = 0;
        double Width = 0;
        double Height = 0;
    };

    FakeDragAndDrop();
    ~FakeDragAndDrop() override;
    FakeDragAndDrop(const FakeDragAndDrop&) = delete;
    FakeDragAndDrop& operator=(const FakeDragAndDrop&) = delete;

    void StartTextDrag(const std::string& text, double x, double y, double w, double h) override {
        mDrags.push_back(Drag{text, x, y, w, h});
    }

    const std::vector<Drag>& Drags() const { return mDrags; }

private:
    std::vector<Drag> mDrags;
};

}  // namespace testing_support
