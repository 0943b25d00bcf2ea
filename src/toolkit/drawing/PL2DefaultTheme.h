#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/values/Color.h"
#include "toolkit/drawing/PL2Theme.h"

namespace toolkit {

class PL2Rect;
class PL2ThemedView;
class PL2PopupMenuPart;
class PL2PushButtonPart;
class PL2ScrollbarPart;
class PL2StateButtonPart;

// The toolkit's one concrete look: flat and light grey, push buttons and pop-up menus in rounded
// rectangles, square check boxes, round radio buttons and framed scroll-bar parts. It draws six
// parts, each from the parameters its control hands over (index: what):
//
//   "push_button"   0 the button, 1 the rectangle the mouse went down in or nil, 2 the mouse is
//                   within it
//   "checkbox",     0 the button, 1 its hot spots as dictionary keys, 2 the label, 3 the style
//   "radio_button"  (0 check box, 1 radio button), 4 the value
//   "popup_menu"    0 the menu, 1 the mouse went down on it, 2 the mouse is within it
//   "scroll_bar"    0 the scroll bar
//   "std_colrbtn"   0 the button's rectangle, 1 the colour to show
//
// A view parameter must be a PL2ThemedView and implement its part's interface (a nil one raises
// NilObjectException, another class IllegalCastException). The state argument is not read: each
// part takes its state from the view and the parameters. Colours come from the view's theme, or
// from this theme when the view has none.
class PL2DefaultTheme : public PL2Theme {
public:
    bool DrawColorButton(PL2Graphics& g, const std::shared_ptr<PL2Rect>& rect,
                         platform::Color colour);
    bool DrawPopupMenu(PL2Graphics& g, const PL2ThemedView& view, const PL2PopupMenuPart& menu,
                       bool pressed, bool mouseWithin);
    bool DrawPushButton(PL2Graphics& g, const PL2ThemedView& view, const PL2PushButtonPart& button,
                        const std::shared_ptr<PL2Rect>& pressedSpot, bool mouseWithin);
    bool DrawScrollbar(PL2Graphics& g, const PL2ThemedView& view, const PL2ScrollbarPart& bar);
    // spots are the button's hot spots: "picture" the box or radio mark, "label" its text.
    bool DrawStateButton(PL2Graphics& g, const PL2ThemedView& view,
                         const PL2StateButtonPart& button,
                         const std::vector<std::shared_ptr<PL2Rect>>& spots,
                         const std::string& label, int64_t style, int64_t value);

protected:
    // Draws the six parts; false, drawing nothing, for any other part name.
    bool PerformDrawPart(PL2Graphics& g, const std::string& part, int64_t state,
                         const platform::VariantArray& params) override;

private:
    // The theme whose palette the view draws with.
    std::shared_ptr<const PL2Theme> ThemeOf(const PL2ThemedView& view) const;
};

}  // namespace toolkit
