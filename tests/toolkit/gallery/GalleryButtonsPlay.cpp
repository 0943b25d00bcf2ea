/*
 * Drives the two buttons windows with simulated clicks and keys and reports each expectation to
 * the check callback. Play runs four phases in a fixed order, and each phase relies on what the
 * earlier ones left. The receiver's push counts are compared exactly, and the radios' states carry
 * on from one click to the next. Named, On, Click and ClickMark find views by name in a window's
 * root. Every point is given in the view's own coordinates and is turned into root coordinates
 * only when the click is sent.
 */
#include "GalleryButtonsPlay.h"

#include <vector>

#include "GalleryButtons.h"
#include "GalleryPresenter.h"
#include "GalleryReceiver.h"
#include "platform/desktop/Canvas.h"
#include "platform/desktop/EventSimulator.h"
#include "support/FakeUrlOpener.h"
#include "toolkit/buttons/PL2PushButtonView.h"
#include "toolkit/buttons/PL2StateButtonView.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2RootWindow.h"
#include "toolkit/views/PL2View.h"

namespace {

using platform::EventSimulator;

}  // namespace

void GalleryButtonsPlay::Play() {
    PlayStateButtons();
    PlayKeys();
    PlayToolbar();
    PlayPictureAndLink();
}

void GalleryButtonsPlay::PlayStateButtons() {
    ClickMark(mPanel, GalleryButtons::kItalic);
    mCheck(On(mPanel, GalleryButtons::kItalic) && On(mPanel, GalleryButtons::kBold),
           "a click turns a check box on and leaves the other one on");
    ClickMark(mPanel, GalleryButtons::kItalic);
    mCheck(!On(mPanel, GalleryButtons::kItalic), "a second click turns the check box off");
    // A third click turns Italic back on, so this phase leaves both check boxes on.
    ClickMark(mPanel, GalleryButtons::kItalic);

    // Medium, on from the start, sits in the other container, so this checks that the family
    // reaches across containers.
    ClickMark(mPanel, GalleryButtons::kHuge);
    mCheck(On(mPanel, GalleryButtons::kHuge) && !On(mPanel, GalleryButtons::kMedium) &&
               !On(mPanel, GalleryButtons::kSmall) && !On(mPanel, GalleryButtons::kLarge),
           "a radio turns off its family's radio in the other container");

    ClickMark(mSecond, GalleryButtons::kBlue);
    mCheck(On(mSecond, GalleryButtons::kBlue) && !On(mPanel, GalleryButtons::kRed),
           "a radio in the second window turns off its family's radio in the panel");
    mCheck(On(mPanel, GalleryButtons::kHuge), "the other family keeps its radio on");
    ClickMark(mPanel, GalleryButtons::kGreen);
    mCheck(On(mPanel, GalleryButtons::kGreen) && !On(mSecond, GalleryButtons::kBlue),
           "a radio in the panel turns off its family's radio in the second window");
    ClickMark(mPanel, GalleryButtons::kGreen);
    mCheck(On(mPanel, GalleryButtons::kGreen), "a click on a radio that is on leaves it on");
}

void GalleryButtonsPlay::PlayKeys() {
    platform::Canvas& canvas = *mPanel.root()->canvas();
    // Clicks into the field before typing, so the text and the keys start from the field.
    Click(mPanel, GalleryButtons::kField, 10, 10);
    EventSimulator::Type(canvas, "Dear diary");
    EventSimulator::Key(canvas, EventSimulator::SpecialKey::Return);
    // The counts are exact: this phase expects to be the first to push the default and cancel
    // buttons.
    mCheck(mReceiver.Pushes(GalleryButtons::kDefault) == 1 &&
               mReceiver.Pushes(GalleryButtons::kCancel) == 0,
           "Return in the field pushes the default button");
    EventSimulator::Key(canvas, EventSimulator::SpecialKey::Escape);
    mCheck(mReceiver.Pushes(GalleryButtons::kCancel) == 1 &&
               mReceiver.Pushes(GalleryButtons::kDefault) == 1,
           "Escape in the field pushes the cancel button");
}

void GalleryButtonsPlay::PlayToolbar() {
    Click(mPanel, GalleryButtons::kNewCell, 30, 20);
    mCheck(mReceiver.Pushes(GalleryButtons::kNewCell) == 1, "a click on a cell acts");
    Click(mPanel, GalleryButtons::kPrintCell, 30, 20);
    // Zero is expected because the receiver refuses the print cell, so its click must not reach
    // the receiver.
    mCheck(mReceiver.Pushes(GalleryButtons::kPrintCell) == 0,
           "a cell its receiver refuses takes no click");

    const size_t menusBefore = mPresenter.Menus().size();
    // The choice is set before the click, since the click is what brings the menu up.
    mPresenter.Choose("Work");
    Click(mPanel, GalleryButtons::kBooksCell, 30, 20);
    const auto cell =
        Named(mPanel, GalleryButtons::kBooksCell)->bounds(toolkit::PL2CoordinateKind::Host);
    // The menu is expected 45 below the cell's top, at its left edge. A cell at 152, 4 in its host
    // gives 152, 49, which ToScreen then turns into screen coordinates.
    const auto below =
        mPanel.ToScreen(static_cast<int>(cell->left), static_cast<int>(cell->top + 45));
    mCheck(
        mPresenter.Menus().size() == menusBefore + 1 &&
            mPresenter.Menus().back() == std::vector<std::string>{"Personal", "Work", "Travel"} &&
            mPresenter.MenuPoints().back() == std::make_pair(below.X, below.Y),
        "the cell's menu opens below it");
    mCheck(mReceiver.Chosen() == std::vector<std::string>{"Work"} &&
               mReceiver.Pushes(GalleryButtons::kBooksCell) == 0,
           "the item chosen from the cell's menu is announced, and the cell does not act");

    const auto fit = Named(mPanel, GalleryButtons::kHosted);
    // Clicking the centre of the hosted button makes the click fall inside the host cell as well.
    Click(mPanel, GalleryButtons::kHosted, fit->width() / 2, fit->height() / 2);
    mCheck(mReceiver.Pushes(GalleryButtons::kHosted) == 1,
           "the push button in the host cell is pushed through the cell");
}

void GalleryButtonsPlay::PlayPictureAndLink() {
    // 24, 24 is the middle of the 48 x 48 picture that Sun draws.
    Click(mPanel, GalleryButtons::kPicture, 24, 24);
    mCheck(mReceiver.Pushes(GalleryButtons::kPicture) == 1, "a click on the picture button acts");
    Click(mPanel, GalleryButtons::kLink, 4, 6);
    mCheck(mOpener.Opened() == std::vector<std::string>{GalleryButtons::kLinkAddress},
           "a click on the link opens its address");
}

void GalleryButtonsPlay::Report(std::ostream& out) const {
    for (const char* name : {GalleryButtons::kBold, GalleryButtons::kItalic, GalleryButtons::kSmall,
                             GalleryButtons::kMedium, GalleryButtons::kLarge, GalleryButtons::kHuge,
                             GalleryButtons::kRed, GalleryButtons::kGreen}) {
        // A view that is missing or is not a state button is reported as off, since On answers
        // false for it.
        out << name << (On(mPanel, name) ? " on" : " off") << "\n";
    }
    for (const char* name : {GalleryButtons::kBlue, GalleryButtons::kYellow}) {
        out << name << (On(mSecond, name) ? " on" : " off") << " (second window)\n";
    }
    for (const char* name :
         {GalleryButtons::kDefault, GalleryButtons::kCancel, GalleryButtons::kNewCell,
          GalleryButtons::kPrintCell, GalleryButtons::kHosted, GalleryButtons::kPicture}) {
        out << name << " pushed " << mReceiver.Pushes(name) << "\n";
    }
    for (const auto& chosen : mReceiver.Chosen()) {
        out << "chosen from the menu: " << chosen << "\n";
    }
    for (const auto& url : mOpener.Opened()) {
        out << "opened " << url << "\n";
    }
}

std::shared_ptr<toolkit::PL2View> GalleryButtonsPlay::Named(const toolkit::PL2RootWindow& window,
                                                            const std::string& name) {
    return window.root()->PL2Surface_FindViewByName(name, true, false);
}

bool GalleryButtonsPlay::On(const toolkit::PL2RootWindow& window, const std::string& name) {
    const auto button = std::dynamic_pointer_cast<toolkit::PL2StateButtonView>(Named(window, name));
    // Answers false both when no view has the name and when the view is not a state button.
    return button && button->Value();
}

void GalleryButtonsPlay::Click(const toolkit::PL2RootWindow& window, const std::string& name,
                               int64_t x, int64_t y) {
    const auto view = Named(window, name);
    // A missing view sends no click, so the check that follows fails instead of the play stopping.
    if (!view) {
        return;
    }
    // Local x, y become root coordinates by adding the view's root origin. For example, a view at
    // 16, 56 clicked at 10, 10 gets the click at 26, 66.
    const auto place = view->bounds(toolkit::PL2CoordinateKind::Root);
    EventSimulator::Click(*window.root()->canvas(), static_cast<int>(place->left + x),
                          static_cast<int>(place->top + y));
}

void GalleryButtonsPlay::ClickMark(const toolkit::PL2RootWindow& window, const std::string& name) {
    const auto button = std::dynamic_pointer_cast<toolkit::PL2StateButtonView>(Named(window, name));
    if (!button) {
        return;
    }
    // The hot spot tagged picture is the box or mark. Its centre, still in the button's own
    // coordinates, is what Click shifts into root coordinates.
    const auto mark = button->FindHotSpotWithTag("picture");
    Click(window, name, mark->left + mark->width / 2, mark->top + mark->height / 2);
}
