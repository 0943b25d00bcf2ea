#include "GalleryReport.h"

#include <memory>
#include <sstream>

#include "GalleryButtonStandIn.h"
#include "toolkit/containers/PL2ScrollbarView.h"
#include "toolkit/containers/PL2ScrollingView.h"
#include "toolkit/controls/PL2ChartBarControl.h"
#include "toolkit/controls/PL2ColorWellView.h"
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
#include "toolkit/views/PL2Surface.h"
#include "toolkit/views/PL2TestView.h"
#include "toolkit/views/PL2View.h"

namespace {

using toolkit::PL2View;

void Collect(const std::vector<std::shared_ptr<PL2View>>& views, std::vector<std::string>& lines) {
    for (const auto& view : views) {
        lines.push_back(GalleryReport::Describe(*view));
        if (const auto surface = std::dynamic_pointer_cast<toolkit::PL2Surface>(view)) {
            Collect(surface->PL2Surface_getViewList(), lines);
        }
    }
}

// The middle of a bar's spot in the window; the bar's frame lies in the scrolling view's space.
std::string SpotCentre(const toolkit::PL2ScrollingView& scroller,
                       const toolkit::PL2ScrollbarView& bar, const char* tag) {
    const auto spot = bar.FindHotSpotWithTag(tag);
    const auto at = scroller.bounds(toolkit::PL2CoordinateKind::Root);
    if (!spot || !at) {
        return "none";
    }
    return std::to_string(at->left + bar.left() + spot->left + spot->width / 2) + "," +
           std::to_string(at->top + bar.top() + spot->top + spot->height / 2);
}

}  // namespace

std::vector<std::string> GalleryReport::Lines(const toolkit::PL2RootSurface& root) {
    std::vector<std::string> lines;
    Collect(root.PL2Surface_getViewList(), lines);
    return lines;
}

std::string GalleryReport::Describe(const PL2View& view) {
    std::ostringstream line;
    const auto at = view.bounds(toolkit::PL2CoordinateKind::Root);
    line << view.Name << " at " << (at ? at->description() : "nowhere")
         << (view.hasFocus() ? " focused" : "");
    if (const auto* test = dynamic_cast<const toolkit::PL2TestView*>(&view)) {
        line << " freckle " << test->freckle()->description() << " key \"" << test->lastKeyPress()
             << "\"";
    } else if (const auto* scroller = dynamic_cast<const toolkit::PL2ScrollingView*>(&view)) {
        line << " document origin " << scroller->scrollOffset()->description();
        if (const auto& across = scroller->horizontalScrollbar(); across && across->Visible) {
            line << " right arrow " << SpotCentre(*scroller, *across, "increment");
        }
    } else if (const auto* field = dynamic_cast<const toolkit::PL2TextField*>(&view)) {
        line << " text \"" << field->Text() << "\" selected \"" << field->SelText() << "\"";
    } else if (const auto* edited = dynamic_cast<const toolkit::PL2ClickToEditField*>(&view)) {
        line << " text \"" << edited->Text << "\"" << (edited->isEditing() ? " editing" : "");
    } else if (const auto* label = dynamic_cast<const toolkit::PL2StaticTextView*>(&view)) {
        line << " text \"" << label->text() << "\"";
    } else if (const auto* standIn = dynamic_cast<const GalleryButtonStandIn*>(&view)) {
        line << " pushed " << standIn->pushes();
    } else if (const auto* popup = dynamic_cast<const toolkit::PL2PopupMenuView*>(&view)) {
        line << " text \"" << popup->text() << "\" index " << popup->selectedIndex();
    } else if (const auto* well = dynamic_cast<const toolkit::PL2ColorWellView*>(&view)) {
        line << " colour " << well->colorValue()->colorValue().Value();
    } else if (const auto* bar = dynamic_cast<const toolkit::PL2ProgressBarView*>(&view)) {
        line << " value " << bar->value << " of " << bar->maximum;
    } else if (const auto* chart = dynamic_cast<const toolkit::PL2ChartBarControl*>(&view)) {
        line << " cells " << chart->cellsForWidth(chart->width()).size() << " and "
             << chart->emptyCount << " empty";
    }
    return line.str();
}
