/*
 * Gives the default theme's drawing code simple views to draw in tests. Each part class joins
 * FakeThemedView with one toolkit part interface. FakeThemedView answers size, enabled state,
 * bounds and theme from public fields, and the part interface's one or two queries return another
 * public field. A test makes a part of a given width and height and sets only the fields it needs,
 * so each answer is exactly what was stored. Spot builds the tagged rectangles that FakeScrollbar
 * reports as hot spots.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/Object.h"
#include "toolkit/drawing/PL2PopupMenuPart.h"
#include "toolkit/drawing/PL2PushButtonPart.h"
#include "toolkit/drawing/PL2ScrollbarPart.h"
#include "toolkit/drawing/PL2StateButtonPart.h"
#include "toolkit/drawing/PL2ThemedView.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/geometry/PL2TagRect.h"

// Stand-ins for the controls that the default theme draws, built only as far as the theme reads
// them.
namespace theme_fakes {

// A view of a size, enabled or not, with a theme of its own or none.
class FakeThemedView : public platform::Object, public toolkit::PL2ThemedView {
public:
    // Only the starting size is set here. Both fields stay public, and every query reads them
    // afresh.
    FakeThemedView(int64_t w, int64_t h) : Width(w), Height(h) {}

    int64_t Width;
    int64_t Height;
    bool Enabled = true;
    // A default shared_ptr is null, so theme() answers nullptr until a test assigns one.
    std::shared_ptr<toolkit::PL2Theme> Theme;

    bool isEnabled() const override { return Enabled; }
    int64_t width() const override { return Width; }
    int64_t height() const override { return Height; }
    // The kind is ignored: every kind of bounds is the whole view with its origin at 0,0, so a 120
    // by 20 view answers (0, 0, 120, 20).
    std::shared_ptr<toolkit::PL2Rect> bounds(int64_t /*kind*/) const override {
        return std::make_shared<toolkit::PL2Rect>(0, 0, Width, Height);
    }
    std::shared_ptr<toolkit::PL2Theme> theme() const override { return Theme; }
};

class FakePushButton : public FakeThemedView, public toolkit::PL2PushButtonPart {
public:
    using FakeThemedView::FakeThemedView;
    std::string Caption = "OK";
    std::string text() const override { return Caption; }
};

class FakePopupMenu : public FakeThemedView, public toolkit::PL2PopupMenuPart {
public:
    using FakeThemedView::FakeThemedView;
    std::string Row = "Helvetica";
    std::string text() const override { return Row; }
};

class FakeStateButton : public FakeThemedView, public toolkit::PL2StateButtonPart {
public:
    using FakeThemedView::FakeThemedView;
    // The value is passed through as stored; its meaning is up to the theme that reads it.
    int64_t State = 0;
    int64_t controlState() const override { return State; }
};

class FakeScrollbar : public FakeThemedView, public toolkit::PL2ScrollbarPart {
public:
    using FakeThemedView::FakeThemedView;
    int64_t Orientation = 0;
    std::vector<std::shared_ptr<toolkit::PL2TagRect>> Spots;
    int64_t orientation() const override { return Orientation; }
    // The vector is returned by value, so a caller can't add or drop entries in Spots, though the
    // rectangles themselves are shared.
    std::vector<std::shared_ptr<toolkit::PL2TagRect>> hotSpots() const override { return Spots; }
};

// A hot spot of a tag.
inline std::shared_ptr<toolkit::PL2TagRect> Spot(const std::string& tag, int64_t l, int64_t t,
                                                 int64_t w, int64_t h) {
    // Each call makes a new rectangle, so two spots never share one and changing one leaves the
    // other alone.
    auto spot = std::make_shared<toolkit::PL2TagRect>();
    spot->left = l;
    spot->top = t;
    spot->width = w;
    spot->height = h;
    spot->tag = tag;
    return spot;
}

}  // namespace theme_fakes
