/*
 * Builds the buttons gallery into root surfaces. AttachPanel fills one root with a toolbar along
 * the top and a panel below it, and AttachSecondWindow puts two more radios into another root.
 * Every view is made, named with the header's constants, framed and attached through Place, so the
 * play and the tests can find it by name. Cell and button actions go to the receiver as "pushed",
 * and the books menu's choices go there as MenuAction. Radios join by family number, and family 2
 * spans both roots.
 */
#include "GalleryButtons.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "GalleryReceiver.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/Picture.h"
#include "platform/values/Color.h"
#include "platform/values/Variant.h"
#include "toolkit/buttons/PL2PictureButtonView.h"
#include "toolkit/buttons/PL2PushButtonView.h"
#include "toolkit/buttons/PL2StateButtonView.h"
#include "toolkit/buttons/PL2ToolbarButtonCell.h"
#include "toolkit/buttons/PL2ToolbarHostCell.h"
#include "toolkit/buttons/PL2WebLinkView.h"
#include "toolkit/containers/PL2ContainerView.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/text/PL2TextField.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2Surface.h"
#include "toolkit/views/PL2View.h"

namespace {

using toolkit::PL2ContainerView;
using toolkit::PL2StateButtonView;
using toolkit::PL2View;

constexpr int64_t kWindowWidth = 560;
constexpr int64_t kToolbarHeight = 64;
constexpr int64_t kCellWidth = 64;
constexpr uint32_t kToolbarColour = 0xF0F0F0;
constexpr uint32_t kPanelColour = 0xE4E8EE;
// A radio's mark is a disc without an outline: the grounds are darker than its 0xFAFAFA.
constexpr uint32_t kGroupColour = 0xD5DCE6;
// Family numbers for the radios; the check boxes are given 0. Every radio given kFamilyColours, in
// either root, belongs to the one family the play checks.
constexpr int64_t kFamilySizes = 1;
constexpr int64_t kFamilyColours = 2;

// Names view, gives it that frame and places it on surface.
template <typename T>
std::shared_ptr<T> Place(const std::shared_ptr<T>& view, const char* name, int64_t left,
                         int64_t top, int64_t width, int64_t height,
                         const std::shared_ptr<toolkit::PL2Surface>& surface) {
    // Move and resize run before attach, so the view joins the surface with its final frame.
    // Returning the view keeps its concrete type for chained use, as Toolbar does with the bar.
    view->Name = name;
    view->move(left, top, false);
    view->resize(width, height, false);
    view->attach(surface, false);
    return view;
}

std::shared_ptr<toolkit::PL2Surface> SurfaceOf(toolkit::PL2RootSurface& root) {
    return std::dynamic_pointer_cast<toolkit::PL2Surface>(root.shared_from_this());
}

std::shared_ptr<PL2ContainerView> Group(uint32_t colour) {
    auto group = PL2View::Make<PL2ContainerView>();
    group->hasBackColor = true;
    group->backColor = platform::Color::FromValue(colour);
    return group;
}

// A check box (style 0) or radio button labelled label at (left, top) of surface, on or off.
std::shared_ptr<PL2StateButtonView> StateButton(
    const char* name, const std::string& label, bool radio, int64_t family, bool on, int64_t left,
    int64_t top, const std::shared_ptr<toolkit::PL2Surface>& surface) {
    auto button = PL2View::Make<PL2StateButtonView>();
    if (radio) {
        button->setupRadioButton(label);
    } else {
        button->setupCheckbox(label);
    }
    button->family = family;
    button->Value(on);
    // The setup calls size the button for its label, so its frame is read from the button itself,
    // after them.
    return Place(button, name, left, top, button->width(), button->height(), surface);
}

// A 32 x 32 toolbar picture: a rounded tile of colour with two light bars, on a clear ground.
std::shared_ptr<platform::Picture> Tile(uint32_t colour) {
    auto picture = platform::Picture::Make(32, 32);
    // Every pixel is set before drawing, so the four corners outside the rounded tile hold a set
    // colour as well.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            picture->Pixel(x, y, platform::Color::RGB(255, 255, 255, 255));
        }
    }
    auto g = picture->Graphics();
    g->ForeColor(platform::Color::FromValue(colour));
    g->FillRoundRect(2, 2, 28, 28, 8, 8);
    g->ForeColor(platform::Color::FromValue(0xFFFFFF));
    g->FillRect(8, 10, 16, 3);
    g->FillRect(8, 18, 11, 3);
    return picture;
}

// A sun in a blue sky, 48 x 48.
std::shared_ptr<platform::Picture> Sun() {
    auto picture = platform::Picture::Make(48, 48);
    auto g = picture->Graphics();
    g->ForeColor(platform::Color::FromValue(0x5AA0E6));
    g->FillRect(0, 0, 48, 48);
    g->ForeColor(platform::Color::FromValue(0xFFD23C));
    // A 24 disc at 12, 12 leaves 12 on each side of the 48 square, so the sun is centred.
    g->FillOval(12, 12, 24, 24);
    return picture;
}

std::shared_ptr<toolkit::PL2ToolbarButtonCell> Cell(const char* name, const std::string& caption,
                                                    uint32_t colour) {
    auto cell = PL2View::Make<toolkit::PL2ToolbarButtonCell>();
    cell->Name = name;
    cell->Caption = caption;
    cell->Image = Tile(colour);
    // For example, a cell sized to 50 for its caption becomes 64, and one sized to 80 stays 80.
    cell->AutoSizeForCaptionAndPicture();
    // A toolbar gives its items one least width, so short captions do not crowd the pictures.
    cell->resize(std::max(cell->width(), kCellWidth), cell->height(), false);
    return cell;
}

}  // namespace

void GalleryButtons::AttachPanel(toolkit::PL2RootSurface& root,
                                 const std::shared_ptr<GalleryReceiver>& receiver) {
    Toolbar(root, receiver);
    Panel(root, receiver);
}

void GalleryButtons::Toolbar(toolkit::PL2RootSurface& root,
                             const std::shared_ptr<GalleryReceiver>& receiver) {
    const auto bar = Place(Group(kToolbarColour), "toolbar", 0, 0, kWindowWidth, kToolbarHeight,
                           SurfaceOf(root));
    const platform::Variant target(std::static_pointer_cast<toolkit::PL2Object>(receiver));

    auto books = Cell(kBooksCell, "Books", 0x3C9A50);
    books->Menu = std::make_shared<platform::MenuItem>("books");
    for (const char* item : {"Personal", "Work", "Travel"}) {
        books->Menu->Append(std::make_shared<platform::MenuItem>(item));
    }
    // Menu choices reach the receiver as MenuAction events, apart from the Action target that the
    // loop below adds to every cell.
    books->addTarget(receiver, toolkit::PL2EventCode::MenuAction, "gallery",
                     toolkit::PL2EventCode::MenuAction, {});
    int64_t left = 8;
    // Books joins last, after its menu is built. Cells run left to right with 8 pixels between
    // them, so three cells of 64 land at 8, 80 and 152, and the host cell at 224.
    for (const auto& cell :
         {Cell(kNewCell, "New Page", 0x3A78C8), Cell(kPrintCell, "Print", 0x7A7A7A), books}) {
        cell->addTarget(target, toolkit::PL2EventCode::Action, "pushed");
        Place(cell, cell->Name.c_str(), left, 4, cell->width(), cell->height(), bar);
        cell->validate();
        left += cell->width() + 8;
    }

    const auto host = PL2View::Make<toolkit::PL2ToolbarHostCell>();
    host->Caption = "Zoom";
    auto fit = PL2View::Make<toolkit::PL2PushButtonView>();
    fit->Name = kHosted;
    fit->text("Fit");
    fit->AutoSizeForText();
    fit->resize(std::max<int64_t>(fit->width(), kCellWidth), fit->height(), false);
    fit->addTarget(target, toolkit::PL2EventCode::Action, "pushed");
    // The push button is attached and sized before the host sizes itself, so the host's size is
    // worked out from the button's final frame. The host then goes at the next free left.
    fit->attach(host, false);
    host->AutoSizeForEmbeddedView();
    Place(host, kHostCell, left, 4, host->width(), host->height(), bar);
    host->validate();
}

void GalleryButtons::Panel(toolkit::PL2RootSurface& root,
                           const std::shared_ptr<GalleryReceiver>& receiver) {
    const platform::Variant target(std::static_pointer_cast<toolkit::PL2Object>(receiver));
    // At 12, 76 and 536 x 312, the panel leaves a 12 margin on the left, right and bottom of a 560
    // x 400 window: 12 + 536 + 12 = 560 and 76 + 312 + 12 = 400.
    const auto panel =
        Place(Group(kPanelColour), "panel", 12, kToolbarHeight + 12, 536, 312, SurfaceOf(root));

    // The field sits one level down, so its keys climb to the panel's buttons.
    const auto entry = Place(Group(kPanelColour), "entry", 16, 16, 260, 28, panel);
    auto field = PL2View::Make<toolkit::PL2TextField>();
    field->EmptyMessage = "Type, then Return or Escape";
    Place(field, kField, 0, 2, 260, 24, entry);

    // Bold starts on and Italic off, which the play's first checks assume.
    StateButton(kBold, "Bold", false, 0, true, 16, 56, panel);
    StateButton(kItalic, "Italic", false, 0, false, 16, 80, panel);

    // The four size radios share family 1 but sit in two containers, and Medium is the only one
    // on. The play checks that a click in one container turns off the radio in the other.
    const auto left = Place(Group(kGroupColour), "sizes left", 16, 112, 120, 64, panel);
    StateButton(kSmall, "Small", true, kFamilySizes, false, 8, 10, left);
    StateButton(kMedium, "Medium", true, kFamilySizes, true, 8, 36, left);
    const auto right = Place(Group(kGroupColour), "sizes right", 146, 112, 120, 64, panel);
    StateButton(kLarge, "Large", true, kFamilySizes, false, 8, 10, right);
    StateButton(kHuge, "Huge", true, kFamilySizes, false, 8, 36, right);

    // Red starts as family 2's only radio that is on; Blue and Yellow in the second window start
    // off.
    StateButton(kRed, "Red", true, kFamilyColours, true, 300, 56, panel);
    StateButton(kGreen, "Green", true, kFamilyColours, false, 300, 80, panel);

    auto sun = PL2View::Make<toolkit::PL2PictureButtonView>();
    sun->image = Sun();
    sun->AutoSize();
    sun->addTarget(target, toolkit::PL2EventCode::Action, "pushed");
    Place(sun, kPicture, 300, 112, sun->width(), sun->height(), panel);

    auto link = PL2View::Make<toolkit::PL2WebLinkView>();
    link->text("Visit example.org");
    link->url = kLinkAddress;
    link->AutoSizeForText();
    Place(link, kLink, 16, 196, link->width(), link->height(), panel);

    auto cancel = PL2View::Make<toolkit::PL2PushButtonView>();
    cancel->text("Cancel");
    cancel->isCancel = true;
    cancel->addTarget(target, toolkit::PL2EventCode::Action, "pushed");
    // OK ends 16 from the panel's right at 536 - 16 - 84 = 436, and Cancel sits 10 to its left at
    // 342. Both tops are 312 - 16 - 26 = 270, which is 16 above the panel's bottom.
    Place(cancel, kCancel, 536 - 16 - 84 - 10 - 84, 312 - 16 - 26, 84, 26, panel);
    auto ok = PL2View::Make<toolkit::PL2PushButtonView>();
    ok->text("OK");
    ok->isDefault = true;
    ok->addTarget(target, toolkit::PL2EventCode::Action, "pushed");
    Place(ok, kDefault, 536 - 16 - 84, 312 - 16 - 26, 84, 26, panel);
}

void GalleryButtons::AttachSecondWindow(toolkit::PL2RootSurface& root) {
    // The panel fills the 240 x 110 window. No receiver is needed because these radios have no
    // targets.
    const auto panel = Place(Group(kPanelColour), "second panel", 0, 0, 240, 110, SurfaceOf(root));
    StateButton(kBlue, "Blue", true, kFamilyColours, false, 16, 20, panel);
    StateButton(kYellow, "Yellow", true, kFamilyColours, false, 16, 46, panel);
}
