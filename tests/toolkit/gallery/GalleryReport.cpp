/*
 * Turns a window's view tree into text lines, depth first. Collect writes each view's name, frame
 * on screen and focus, then lets State append what that kind of view holds. It descends into any
 * view that is a PL2Surface, so a container's line comes right before its children's. Positions
 * are Host coordinates handed to the window's ToScreen. Button hot spots are reported as their
 * middles, so a script can click them.
 */
#include "GalleryReport.h"

#include <memory>
#include <sstream>

#include "platform/desktop/Window.h"
#include "toolkit/buttons/PL2PictureButtonView.h"
#include "toolkit/buttons/PL2PushButtonView.h"
#include "toolkit/buttons/PL2StateButtonView.h"
#include "toolkit/buttons/PL2ToolbarButtonCell.h"
#include "toolkit/buttons/PL2ToolbarHostCell.h"
#include "toolkit/buttons/PL2WebLinkView.h"
#include "toolkit/containers/PL2ScrollbarView.h"
#include "toolkit/containers/PL2ScrollingView.h"
#include "toolkit/controls/PL2ChartBarControl.h"
#include "toolkit/controls/PL2ColorWellView.h"
#include "toolkit/controls/PL2PictureView.h"
#include "toolkit/controls/PL2PopupMenuView.h"
#include "toolkit/controls/PL2ProgressBarView.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/text/PL2ClickToEditField.h"
#include "toolkit/text/PL2StaticTextView.h"
#include "toolkit/text/PL2TextField.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2RootWindow.h"
#include "toolkit/views/PL2Surface.h"
#include "toolkit/views/PL2TestView.h"
#include "toolkit/views/PL2View.h"

namespace {

using toolkit::PL2View;

// The screen point of a point of the window's content.
std::string OnScreen(const platform::Window& window, int64_t x, int64_t y) {
    // ToScreen takes int, so the 64-bit coordinates are narrowed here.
    const auto point = window.ToScreen(static_cast<int>(x), static_cast<int>(y));
    return std::to_string(point.X) + "," + std::to_string(point.Y);
}

// The middle of a button's spot, the button's corner lying at (left, top) of the window.
std::string SpotMiddle(const platform::Window& window, int64_t left, int64_t top,
                       const toolkit::PL2ButtonView& button, const char* tag) {
    // A button without a hot spot of that tag still gets a line, with "none" in place of the
    // point.
    const auto spot = button.FindHotSpotWithTag(tag);
    if (!spot) {
        return "none";
    }
    // Integer halves. A spot at 4,2 sized 16 by 16, in a button whose corner is at 100,50, gives
    // the content point 112,58 before conversion.
    return OnScreen(window, left + spot->left + spot->width / 2,
                    top + spot->top + spot->height / 2);
}

// The middle of a state button's box or mark.
std::string Mark(const platform::Window& window, const toolkit::PL2StateButtonView& button) {
    // The button's Host corner is the offset for its "picture" spot.
    const auto at = button.bounds(toolkit::PL2CoordinateKind::Host);
    return SpotMiddle(window, at->left, at->top, button, "picture");
}

// What the view holds or shows, after its place.
void State(const platform::Window& window, const PL2View& view, std::ostringstream& line) {
    // Only the first cast that matches writes anything, so a view of several of these classes is
    // described by the earliest branch. Reordering the branches changes the report.
    if (const auto* test = dynamic_cast<const toolkit::PL2TestView*>(&view)) {
        line << " freckle " << test->freckle()->description() << " key \"" << test->lastKeyPress()
             << "\"";
    } else if (const auto* scroller = dynamic_cast<const toolkit::PL2ScrollingView*>(&view)) {
        line << " document origin " << scroller->scrollOffset()->description();
        // The right arrow is given only while a horizontal bar exists and is visible.
        if (const auto& across = scroller->horizontalScrollbar(); across && across->Visible) {
            // The bars lie in the scrolling view's own space.
            const auto at = scroller->bounds(toolkit::PL2CoordinateKind::Host);
            line << " right arrow "
                 << SpotMiddle(window, at->left + across->left(), at->top + across->top(), *across,
                               "increment");
        }
    } else if (const auto* field = dynamic_cast<const toolkit::PL2TextField*>(&view)) {
        line << " text \"" << field->Text() << "\" selected \"" << field->SelText() << "\"";
    } else if (const auto* edited = dynamic_cast<const toolkit::PL2ClickToEditField*>(&view)) {
        // " editing" is added only while the field is being edited.
        line << " text \"" << edited->Text << "\"" << (edited->isEditing() ? " editing" : "");
    } else if (const auto* label = dynamic_cast<const toolkit::PL2StaticTextView*>(&view)) {
        line << " text \"" << label->text() << "\"";
    } else if (const auto* push = dynamic_cast<const toolkit::PL2PushButtonView*>(&view)) {
        line << " text \"" << push->text() << "\"";
    } else if (const auto* state = dynamic_cast<const toolkit::PL2StateButtonView*>(&view)) {
        // The mark's screen middle lets a script click the box, and on/off shows what the click
        // did.
        line << " text \"" << state->text() << "\"" << (state->Value() ? " on" : " off") << " mark "
             << Mark(window, *state);
    } else if (const auto* link = dynamic_cast<const toolkit::PL2WebLinkView*>(&view)) {
        line << " text \"" << link->text() << "\"";
    } else if (const auto* cell = dynamic_cast<const toolkit::PL2ToolbarButtonCell*>(&view)) {
        // " disabled" appears only for cells that are not Enabled, such as the one the receiver
        // refuses.
        line << " caption \"" << cell->Caption << "\"" << (cell->Enabled ? "" : " disabled");
    } else if (const auto* host = dynamic_cast<const toolkit::PL2ToolbarHostCell*>(&view)) {
        line << " caption \"" << host->Caption << "\"";
    } else if (const auto* popup = dynamic_cast<const toolkit::PL2PopupMenuView*>(&view)) {
        line << " text \"" << popup->text() << "\" index " << popup->selectedIndex();
    } else if (const auto* well = dynamic_cast<const toolkit::PL2ColorWellView*>(&view)) {
        line << " colour " << well->colorValue()->colorValue().Value();
    } else if (const auto* bar = dynamic_cast<const toolkit::PL2ProgressBarView*>(&view)) {
        line << " value " << bar->value << " of " << bar->maximum;
    } else if (const auto* chart = dynamic_cast<const toolkit::PL2ChartBarControl*>(&view)) {
        // The cell count is taken at the chart's current width, so it changes when the chart is
        // resized.
        line << " cells " << chart->cellsForWidth(chart->width()).size() << " and "
             << chart->emptyCount << " empty";
    } else if (const auto* picture = dynamic_cast<const toolkit::PL2PictureView*>(&view)) {
        // Only whether Contents is set is reported, not what the picture shows.
        line << (picture->Contents ? " with a picture" : " empty");
    }
}

// Appends one line per view, parent before children, in the order of each view list.
void Collect(const platform::Window& window, const std::vector<std::shared_ptr<PL2View>>& views,
             std::vector<std::string>& lines) {
    for (const auto& view : views) {
        std::ostringstream line;
        // A view without Host bounds reads "nowhere" and has no size. Otherwise it reads like
        // "first at 120,140,180,110 focused".
        const auto at = view->bounds(toolkit::PL2CoordinateKind::Host);
        line << view->Name << " at "
             << (at ? OnScreen(window, at->left, at->top) + "," + std::to_string(at->width) + "," +
                          std::to_string(at->height)
                    : "nowhere")
             << (view->hasFocus() ? " focused" : "");
        State(window, *view, line);
        lines.push_back(line.str());
        // The children's lines follow their container's line, before the next sibling's.
        if (const auto surface = std::dynamic_pointer_cast<toolkit::PL2Surface>(view)) {
            Collect(window, surface->PL2Surface_getViewList(), lines);
        }
    }
}

}  // namespace

std::vector<std::string> GalleryReport::Lines(const toolkit::PL2RootWindow& window) {
    std::vector<std::string> lines;
    // The walk starts from the root's view list, so the root itself gets no line.
    Collect(window, window.root()->PL2Surface_getViewList(), lines);
    return lines;
}
