/*
 * Draws the toolkit's standard controls. PerformDrawPart matches the part name exactly, unpacks
 * the parameters by index, turns a view parameter into its view and part interface through
 * PartView, and hands off to one Draw method. Each Draw method fills the control, adds its text or
 * marks, then frames it, so the frame lies over the fill's edge. Palette colours come from
 * ThemeOf, which answers the view's own theme or this one.
 */
#include "toolkit/drawing/PL2DefaultTheme.h"

#include <algorithm>

#include "platform/values/RuntimeException.h"
#include "platform/values/ValueConversion.h"
#include "toolkit/drawing/PL2Control.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/drawing/PL2PopupMenuPart.h"
#include "toolkit/drawing/PL2PushButtonPart.h"
#include "toolkit/drawing/PL2ScrollbarPart.h"
#include "toolkit/drawing/PL2StateButtonPart.h"
#include "toolkit/drawing/PL2ThemedView.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/geometry/PL2TagRect.h"
#include "toolkit/messaging/Plinth2Utilities.h"

namespace toolkit {

namespace {

using platform::ValueConversion;

// Arc width and height of the rounded fill and frame of push buttons and pop-up menus.
constexpr int64_t kCornerSize = 6;
// Labels of check boxes and radio buttons use this fixed colour, not the palette.
constexpr platform::Color kLabelColor = platform::Color::FromValue(0x111111);

double D(int64_t value) {
    return static_cast<double>(value);
}

// A view parameter seen as a view and as its part; NilObjectException for nil,
// IllegalCastException for an object of another class.
template <typename Part>
struct PartView {
    std::shared_ptr<PL2ThemedView> view;
    std::shared_ptr<Part> part;

    // Both members are cast from the same parameter, so a nil parameter is caught by the view
    // check below before either member is dereferenced.
    explicit PartView(const platform::Variant& param)
        : view(param.ObjectAs<PL2ThemedView>()), part(param.ObjectAs<Part>()) {
        if (!view) {
            throw platform::NilObjectException("A theme part without its view.");
        }
    }
};

// A spot's tag as text; "" for a rectangle without one or a tag that is no text.
std::string TagOf(const std::shared_ptr<PL2Rect>& spot) {
    // The cast answers empty for a nil spot or a plain PL2Rect. Such spots yield "", which every
    // caller skips.
    const auto tagged = std::dynamic_pointer_cast<PL2TagRect>(spot);
    return tagged && tagged->tag.Holds<std::string>() ? tagged->tag.StringValue() : std::string();
}

// The baseline that centres a line of the current font vertically in a view of that height.
int64_t CentredBaseline(PL2Graphics& g, int64_t viewHeight) {
    // For example, view height 20, text height 14 and ascent 11 give 10 - 7 + 11 = 14.
    return ValueConversion::DoubleToInteger(D(viewHeight) / 2.0 - D(g.TextHeight()) / 2.0 +
                                            D(g.TextAscent()));
}

// Callers set this before CentredBaseline or StringWidth, so measurements use the same font as the
// drawing.
void SystemFont(PL2Graphics& g) {
    g.TextFont("System");
    g.TextSize(0);
}

}  // namespace

// The fallback uses the aliasing constructor with an empty owner, so the pointer does not keep
// this theme alive.
std::shared_ptr<const PL2Theme> PL2DefaultTheme::ThemeOf(const PL2ThemedView& view) const {
    if (std::shared_ptr<const PL2Theme> own = view.theme()) {
        return own;
    }
    // This theme outlives the drawing it does: held without owning.
    return {std::shared_ptr<const PL2Theme>(), this};
}

bool PL2DefaultTheme::PerformDrawPart(PL2Graphics& g, const std::string& part, int64_t /*state*/,
                                      const platform::VariantArray& params) {
    if (part == "push_button") {
        const PartView<PL2PushButtonPart> button(getParam(params, 0));
        return DrawPushButton(g, *button.view, *button.part,
                              getParam(params, 1).ObjectAs<PL2Rect>(),
                              getParam(params, 2).BooleanValue());
    }
    if (part == "checkbox" || part == "radio_button") {
        const PartView<PL2StateButtonPart> button(getParam(params, 0));
        const platform::Variant spots = getParam(params, 1);
        // With no spots the part still counts as drawn: it answers true, unlike an unknown name,
        // which answers false.
        if (spots.IsNil()) {
            return true;
        }
        return DrawStateButton(g, *button.view, *button.part,
                               Plinth2Utilities::PL2RectListFromDictionary(spots.DictionaryValue()),
                               getParam(params, 2).StringValue(),
                               getParam(params, 3).IntegerValue(),
                               getParam(params, 4).IntegerValue());
    }
    if (part == "popup_menu") {
        const PartView<PL2PopupMenuPart> menu(getParam(params, 0));
        return DrawPopupMenu(g, *menu.view, *menu.part, getParam(params, 1).BooleanValue(),
                             getParam(params, 2).BooleanValue());
    }
    if (part == "scroll_bar") {
        const PartView<PL2ScrollbarPart> bar(getParam(params, 0));
        return DrawScrollbar(g, *bar.view, *bar.part);
    }
    // The only part with no view parameter; a nil rectangle is rejected in DrawColorButton.
    if (part == "std_colrbtn") {
        return DrawColorButton(g, getParam(params, 0).ObjectAs<PL2Rect>(),
                               getParam(params, 1).ColorValue());
    }
    return false;
}

bool PL2DefaultTheme::DrawPushButton(PL2Graphics& g, const PL2ThemedView& view,
                                     const PL2PushButtonPart& button,
                                     const std::shared_ptr<PL2Rect>& pressedSpot,
                                     bool mouseWithin) {
    // A disabled button never draws as pressed. Neither does one the mouse went down in but has
    // since left.
    const bool pressed = view.isEnabled() && pressedSpot && mouseWithin;
    const platform::Color fill =
        controlBackgroundColor(pressed ? PL2Control::Pressed : PL2Control::Normal);
    g.foreColor(fill);
    // Fill and frame cover the whole context, while the caption is centred on the view's own width
    // and height.
    g.FillRoundRect(0, 0, g.Width, g.Height, kCornerSize, kCornerSize);

    SystemFont(g);
    const std::string caption = button.text();
    const int64_t y = CentredBaseline(g, view.height());
    // For example, view width 100 and caption width 40 give 50 - 20 = 30. The max holds a caption
    // wider than the view at 0.
    const int64_t x = ValueConversion::DoubleToInteger(
        std::max(0.0, D(view.width()) / 2.0 - D(g.StringWidth(caption)) / 2.0));
    const std::shared_ptr<const PL2Theme> palette = ThemeOf(view);
    g.foreColor(palette->standardTextColor(fill));
    // Drawn one pixel up and left of the centred point, wrapped at the view's width and condensed.
    g.DrawString(caption, x - 1, y - 1, view.width(), true);

    g.foreColor(palette->panelSeparatorColor());
    g.DrawRoundRect(0, 0, g.Width, g.Height, kCornerSize, kCornerSize);
    return true;
}

bool PL2DefaultTheme::DrawPopupMenu(PL2Graphics& g, const PL2ThemedView& view,
                                    const PL2PopupMenuPart& menu, bool pressed, bool mouseWithin) {
    const std::shared_ptr<const PL2Theme> palette = ThemeOf(view);
    // Pressed only while both flags hold.
    const platform::Color fill = palette->controlBackgroundColor(
        pressed && mouseWithin ? PL2Control::Pressed : PL2Control::Normal);
    g.foreColor(fill);
    g.FillRoundRect(0, 0, g.Width, g.Height, kCornerSize, kCornerSize);

    SystemFont(g);
    const int64_t y = CentredBaseline(g, view.height());
    g.foreColor(palette->standardTextColor(fill));
    // Text starts 9 pixels in and wraps 25 short of the view's width.
    g.DrawString(menu.text(), 9, y - 1, view.width() - 25, true);
    // A nil answer stops drawing before the arrow is placed from it.
    const std::shared_ptr<PL2Rect> local = view.bounds(4);
    if (!local) {
        throw platform::NilObjectException("A pop-up menu without its own space.");
    }
    // The arrow is 8 wide and 4 tall, direction 0, with its apex at the bottom. For example, right
    // 120 and height 22 put it at (104, 10).
    g.FillArrow(local->right() - g.Height + 6,
                ValueConversion::DoubleToInteger(D(g.Height) / 2.0 - 1), 8, 4, 0);

    g.foreColor(palette->panelSeparatorColor());
    g.DrawRoundRect(0, 0, g.Width, g.Height, kCornerSize, kCornerSize);
    return true;
}

bool PL2DefaultTheme::DrawScrollbar(PL2Graphics& g, const PL2ThemedView& view,
                                    const PL2ScrollbarPart& bar) {
    const std::shared_ptr<const PL2Theme> palette = ThemeOf(view);
    // The scroll bar is always filled in the Normal state; no pressed look is drawn.
    const platform::Color fill = palette->controlBackgroundColor(PL2Control::Normal);
    const platform::Color arrow = palette->standardTextColor(fill);
    const platform::Color frame = palette->panelSeparatorColor();
    const platform::Color thumb = palette->secondaryBarColor();
    const platform::Color track = palette->primaryBarColor();

    g.foreColor(fill);
    g.FillRect(0, 0, g.Width, g.Height);
    const int64_t orientation = bar.orientation();
    for (const std::shared_ptr<PL2TagRect>& spot : bar.hotSpots()) {
        const std::string tag = TagOf(spot);
        // Spots with any other tag, or no tag, get no frame either.
        if (tag != "decrement" && tag != "increment" && tag != "thumb" && tag != "track") {
            continue;
        }
        const int64_t l = spot->left;
        const int64_t t = spot->top;
        const int64_t w = spot->width;
        const int64_t h = spot->height;
        g.foreColor(frame);
        g.DrawRect(l, t, w, h);
        if (tag == "thumb" || tag == "track") {
            g.foreColor(tag == "thumb" ? thumb : track);
            // Thumb and track are filled one pixel inside the frame just drawn, so the frame stays
            // visible.
            g.FillRect(l + 1, t + 1, w - 2, h - 2);
            continue;
        }
        const bool towardsStart = tag == "decrement";
        g.foreColor(arrow);
        // Orientation 0 uses apex-up (1) for decrement and apex-down (0) for increment.
        // Orientation 1 uses apex-left (2) and apex-right (3). Any other orientation draws frames
        // but no arrows.
        if (orientation == 0) {
            g.FillArrow(l + 4, t + 5, 8, 4, towardsStart ? 1 : 0);
        } else if (orientation == 1) {
            g.FillArrow(l + 5, t + 4, 4, 8, towardsStart ? 2 : 3);
        }
    }
    return true;
}

bool PL2DefaultTheme::DrawStateButton(PL2Graphics& g, const PL2ThemedView& view,
                                      const PL2StateButtonPart& button,
                                      const std::vector<std::shared_ptr<PL2Rect>>& spots,
                                      const std::string& label, int64_t style, int64_t value) {
    // The state comes from the button, not from the state argument of PerformDrawPart.
    const int64_t state = button.controlState();
    const std::shared_ptr<const PL2Theme> palette = ThemeOf(view);
    const platform::Color fill = palette->controlBackgroundColor(state);
    const platform::Color frame = palette->panelSeparatorColor();
    const platform::Color mark = palette->standardTextColor(fill);

    for (const std::shared_ptr<PL2Rect>& spot : spots) {
        const std::string tag = TagOf(spot);
        if (tag != "label" && tag != "picture") {
            continue;
        }
        const int64_t l = spot->left;
        const int64_t t = spot->top;
        const int64_t w = spot->width;
        const int64_t h = spot->height;
        if (tag == "label") {
            SystemFont(g);
            g.foreColor(kLabelColor);
            // The baseline at top plus ascent puts the text's top at the spot's top. Wrap width -1
            // draws one line.
            g.DrawString(label, l, t + g.TextAscent(), -1, false);
        } else if (style == 0) {
            g.foreColor(fill);
            g.FillRect(l, t, w, h);
            g.foreColor(frame);
            g.DrawRect(l, t, w, h);
            // A pressed box gets a second frame one pixel inside.
            if (state == PL2Control::Pressed) {
                g.DrawRect(l + 1, t + 1, w - 2, h - 2);
            }
            // Any nonzero value draws a tick in two 2-pixel strokes; the pen is restored
            // afterwards. For a spot at (0, 0), 12 × 12: cx = 6, cy = 7, strokes (3, 3)-(6, 7) and
            // (6, 7)-(11, -1).
            if (value != 0) {
                const int64_t cx = ValueConversion::DoubleToInteger(D(l) + D(w) / 2.0);
                const int64_t cy = ValueConversion::DoubleToInteger(D(t) + D(h) / 2.0 + 1);
                g.foreColor(mark);
                g.PushPenSize(2, 2);
                g.DrawLine(l + 3, t + 3, cx, cy);
                g.DrawLine(cx, cy, l + w - 1, t - 1);
                g.PopPenSize();
            }
        } else if (style == 1) {
            g.foreColor(fill);
            g.FillOval(l, t, w, h);
            if (state == PL2Control::Pressed) {
                g.foreColor(frame);
                g.DrawOval(l + 1, t + 1, w - 2, h - 2);
            }
            // The dot follows the button's On state, not the value argument, and is inset 3 pixels
            // on each side.
            if (state == PL2Control::On) {
                g.foreColor(mark);
                g.FillOval(l + 3, t + 3, w - 6, h - 6);
            }
        }
    }
    return true;
}

bool PL2DefaultTheme::DrawColorButton(PL2Graphics& g, const std::shared_ptr<PL2Rect>& rect,
                                      platform::Color colour) {
    if (!rect) {
        throw platform::NilObjectException("A colour button without its rectangle.");
    }
    const int64_t w = rect->width;
    const int64_t h = rect->height;
    g.foreColor(platform::Color::FromValue(0xFEFEFE));
    // Only the rectangle's size is read; drawing starts at the context's origin.
    g.FillRect(0, 0, w, h);
    g.foreColor(platform::Color::FromValue(0x999999));
    g.DrawRect(0, 0, w, h);
    g.foreColor(platform::Color::FromValue(0xCCCCCC));
    // Inner frame inset 3, colour inset 4 inside it. At width 20 the frame spans 3..17 and the
    // colour 4..16.
    g.DrawRect(3, 3, w - 6, h - 6);
    g.foreColor(colour);
    g.FillRect(4, 4, w - 8, h - 8);
    return true;
}

}  // namespace toolkit
