/*
 * Builds the gallery's views on a root surface, one section after another. Each section makes its
 * views, names them, sets their frames with move and resize, pins them, and attaches them to the
 * root or nests them in containers. The names are what GalleryReport prints and what
 * GalleryReceiver counts pushes by. Some sections link their views into a Tab focus order. The
 * chart is filled through its message interface rather than its fields.
 */
#include "GallerySections.h"

#include <memory>
#include <string>
#include <vector>

#include "GalleryOverlay.h"
#include "platform/desktop/Picture.h"
#include "platform/values/Color.h"
#include "platform/values/FourCharCode.h"
#include "toolkit/buttons/PL2PushButtonView.h"
#include "toolkit/containers/PL2ContainerView.h"
#include "toolkit/containers/PL2ScrollingView.h"
#include "toolkit/controls/PL2ChartBarControl.h"
#include "toolkit/controls/PL2ColorWellView.h"
#include "toolkit/controls/PL2PictureView.h"
#include "toolkit/controls/PL2PopupMenuView.h"
#include "toolkit/controls/PL2ProgressBarView.h"
#include "toolkit/drawing/PL2Alignment.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/geometry/PL2Gradient.h"
#include "toolkit/geometry/PL2Pinning.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/messaging/PL2Message.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/text/PL2ClickToEditField.h"
#include "toolkit/text/PL2StaticTextView.h"
#include "toolkit/text/PL2TextField.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2Surface.h"
#include "toolkit/views/PL2TestView.h"
#include "toolkit/views/PL2View.h"

namespace {

using toolkit::PL2Pinning;
using toolkit::PL2StaticTextView;
using toolkit::PL2TestView;
using toolkit::PL2TextField;
using toolkit::PL2View;

// attach wants the root as a PL2Surface pointer. shared_from_this requires the root to be owned by
// a shared_ptr already.
std::shared_ptr<toolkit::PL2Surface> SurfaceOf(toolkit::PL2RootSurface& root) {
    return std::dynamic_pointer_cast<toolkit::PL2Surface>(root.shared_from_this());
}

using toolkit::PL2ContainerView;

// A container of class T called name at the frame, in parent when one is given.
template <typename T = PL2ContainerView>
std::shared_ptr<T> Box(const char* name, int64_t left, int64_t top, int64_t width, int64_t height,
                       const std::shared_ptr<PL2ContainerView>& parent) {
    // With a null parent the box stands alone until it is handed on, as the page is given to the
    // scroller.
    auto box = PL2View::Make<T>();
    box->Name = name;
    box->move(left, top, false);
    box->resize(width, height, false);
    if (parent) {
        parent->initWithContentView(box);
    }
    return box;
}

// A demonstration view called name at the frame in parent.
void TestViewIn(const std::shared_ptr<PL2ContainerView>& parent, const char* name, int64_t left,
                int64_t top, int64_t width, int64_t height) {
    // Unlike Box, the parent is required here, because the view is always nested through
    // initWithContentView.
    auto view = PL2View::Make<PL2TestView>();
    view->Name = name;
    view->move(left, top, false);
    view->resize(width, height, false);
    parent->initWithContentView(view);
}

// A checkerboard of two greens in squares of 8 pixels, 32 x 32.
std::shared_ptr<platform::Picture> Checkerboard() {
    // Squares alternate on the parity of (x/8 + y/8). Pixel 9,3 gives 1+0, odd, so dark. Pixel 9,9
    // gives 1+1, even, so light.
    auto picture = platform::Picture::Make(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool dark = ((x / 8) + (y / 8)) % 2 == 1;
            picture->Pixel(x, y, platform::Color::FromValue(dark ? 0xB8D0B0 : 0xE4F0DC));
        }
    }
    return picture;
}

// One row of the TestViews table. Pin is a plain function pointer, so only lambdas without
// captures fit it.
struct Placed {
    const char* Name;
    int64_t Left;
    int64_t Top;
    int64_t Width;
    int64_t Height;
    uint32_t Background;
    void (*Pin)(PL2Pinning&);
};

// Names view, gives it that frame and attaches it to root.
void Place(toolkit::PL2RootSurface& root, const std::shared_ptr<PL2View>& view, const char* name,
           int64_t left, int64_t top, int64_t width, int64_t height) {
    // The name and frame are set before attach, so the view joins the surface already placed.
    view->Name = name;
    view->move(left, top, false);
    view->resize(width, height, false);
    view->attach(SurfaceOf(root), false);
}

// Place for a view below the scrolling view: it keeps its distance to the window's bottom, as the
// scrolling view does, so the scrolling view grown with the window never lies under it.
void PlaceBelow(toolkit::PL2RootSurface& root, const std::shared_ptr<PL2View>& view,
                const char* name, int64_t left, int64_t top, int64_t width, int64_t height) {
    // The bottom lock is set before Place attaches the view.
    view->Pinning->lockBottomLeft();
    Place(root, view, name, left, top, width, height);
}

// A small landscape: sky, sun and hills, drawn once.
std::shared_ptr<platform::Picture> Landscape() {
    // Later fills cover earlier ones: gradient sky first, then sun, then hills. The hill ovals
    // start left of the 96-wide picture and run past its right edge and below its bottom.
    auto picture = platform::Picture::Make(96, 64);
    toolkit::PL2Graphics g(picture->Graphics());
    g.FillGradientRect(0, 0, 96, 64, platform::Color::FromValue(0x4A90D9),
                       platform::Color::FromValue(0xD6ECFF), false);
    g.foreColor(platform::Color::FromValue(0xF5C542));
    g.FillOval(60, 8, 22, 22);
    g.foreColor(platform::Color::FromValue(0x3C8D40));
    g.FillOval(-20, 38, 80, 50);
    g.foreColor(platform::Color::FromValue(0x2E6B31));
    g.FillOval(30, 44, 90, 46);
    return picture;
}

// Links views into a focus order both ways: Tab follows the next links and Shift+Tab the
// previous ones, and a view without a previous link drops the focus on Shift+Tab.
void FocusOrder(const std::vector<std::shared_ptr<PL2View>>& order) {
    // Links each neighbouring pair, starting at the second view. Empty or one-view lists make no
    // links. For {a, b, c}: a's next is b, b's next is c, b's previous is a and c's previous is b.
    // a gets no previous and c no next.
    for (size_t i = 1; i < order.size(); ++i) {
        order[i - 1]->nextFocusView(order[i]);
        order[i]->previousFocusView(order[i - 1]);
    }
}

// A chart fed through its messages, as a distant sender would fill it.
void AddRun(toolkit::PL2ChartBarControl& chart, uint32_t colour, int64_t count) {
    // Sends a message with no sender, naming the chart's class and carrying a dictionary with
    // "color" and "count". Calls are made in order, one per run.
    chart.PL2Object_Action(nullptr,
                           toolkit::Plinth2Utilities::PL2MakeMessage(
                               "pl2chartbarcontrol", platform::FourCharCode("adcl"),
                               toolkit::Plinth2Utilities::PL2DictionaryMake(
                                   {"color", platform::Color::FromValue(colour), "count", count})));
}

}  // namespace

// Sections run in this fixed order, so views from earlier sections are attached before those of
// later ones.
void GallerySections::AttachAll(toolkit::PL2RootSurface& root) {
    TestViews(root);
    ScrollingDocument(root);
    TextViews(root);
    ClickToEditLabels(root);
    DefaultAndCancelButtons(root);
    Controls(root);
}

void GallerySections::TestViews(toolkit::PL2RootSurface& root) {
    // The frames of "first" and "second" overlap by 50 by 50. The pinnings differ per row:
    // top-left, top with width, bottom with horizontal centre, and bottom-right.
    const Placed placed[] = {
        {"first", 20, 20, 180, 110, 0xDCE8F5, [](PL2Pinning& p) { p.lockTopLeft(); }},
        {"second", 150, 80, 180, 110, 0xF5E6C8, [](PL2Pinning& p) { p.lockTopLeft(); }},
        {"wide", 360, 20, 260, 110, 0xD8F0DC, [](PL2Pinning& p) { p.lockTopWidth(); }},
        {"centre", 240, 290, 160, 120, 0xEEDDF2,
         [](PL2Pinning& p) {
             // Set field by field, because no lock helper covers this pair.
             p.Bottom = true;
             p.Center_Horizontal = true;
         }},
        {"corner", 460, 290, 160, 120, 0xF8D8D0, [](PL2Pinning& p) { p.lockBottomRight(); }},
    };
    const auto surface = SurfaceOf(root);
    std::vector<std::shared_ptr<PL2View>> order;
    for (const Placed& p : placed) {
        auto view = PL2View::Make<PL2TestView>();
        view->Name = p.Name;
        view->move(p.Left, p.Top, false);
        view->resize(p.Width, p.Height, false);
        view->backgroundColor =
            toolkit::PL2Color::colorWithColor(platform::Color::FromValue(p.Background));
        // Pinning is set before attach, like the frame.
        p.Pin(*view->Pinning);
        view->attach(surface, false);
        order.push_back(view);
    }
    // Tab visits the views in table order: first, second, wide, centre, corner.
    FocusOrder(order);
}

void GallerySections::ScrollingDocument(toolkit::PL2RootSurface& root) {
    // Pinned left, top and bottom, so its height follows the window. This is why the views below
    // it use PlaceBelow.
    auto scroller = PL2View::Make<toolkit::PL2ScrollingView>();
    scroller->Name = kScroller;
    scroller->move(20, 200, false);
    scroller->resize(210, 225, false);
    scroller->border = true;
    scroller->Pinning->Left = true;
    scroller->Pinning->Top = true;
    scroller->Pinning->Bottom = true;
    scroller->attach(SurfaceOf(root), false);

    // At 760 by 620 the page is larger than the 210 by 225 scroller, so it scrolls both ways. It
    // has no parent until initWithContentView at the end.
    const auto page = Box("page", 0, 0, 760, 620, nullptr);
    page->hasBackColor = true;
    page->backColor = platform::Color::FromValue(0xF4F1E8);

    const auto colour = Box("colour box", 30, 40, 300, 200, page);
    colour->hasBackColor = true;
    colour->backColor = platform::Color::FromValue(0xDCE8F5);
    TestViewIn(colour, "deep one", 15, 35, 120, 80);
    const auto inner = Box("inner box", 150, 25, 135, 160, colour);
    inner->hasBackColor = true;
    inner->backColor = platform::Color::FromValue(0xF5E6C8);
    TestViewIn(inner, "deep two", 10, 50, 110, 70);

    const auto picture = Box("picture box", 360, 40, 320, 220, page);
    picture->backgroundImage = Checkerboard();
    TestViewIn(picture, "on picture", 60, 70, 160, 90);

    // The overlay type is chosen through Box's template argument. "far", at 500,200 within it, is
    // reached only by scrolling.
    const auto overlay = Box<GalleryOverlay>("gradient box", 30, 280, 700, 310, page);
    overlay->backgroundGradient = std::make_shared<toolkit::PL2Gradient>(
        platform::Color::FromValue(0xFFE6B3), platform::Color::FromValue(0xB3C6FF));
    TestViewIn(overlay, "under overlay", 100, 0, 150, 80);
    TestViewIn(overlay, "far", 500, 200, 150, 80);

    // The page is handed over once its whole subtree is built, and the line step is set after
    // that.
    scroller->initWithContentView(page);
    scroller->setLineStep(kLineStep, kLineStep);
}

void GallerySections::TextViews(toolkit::PL2RootSurface& root) {
    const auto plain = PL2View::Make<PL2TextField>();
    plain->Text(false, "Type, select and copy");
    // The three fields share the row at kTextTop.
    PlaceBelow(root, plain, "field_plain", 20, kTextTop, 200, 24);
    const auto secure = PL2View::Make<PL2TextField>();
    secure->secure = true;
    secure->Text(false, "hunter2");
    PlaceBelow(root, secure, "field_secure", 240, kTextTop, 150, 24);
    const auto empty = PL2View::Make<PL2TextField>();
    empty->EmptyMessage = "Paste here";
    PlaceBelow(root, empty, "field_empty", 410, kTextTop, 210, 24);
    // A focus chain separate from the test views' chain. Shift+Tab on field_plain drops the focus.
    FocusOrder({plain, secure, empty});

    const auto wrapped = PL2View::Make<PL2StaticTextView>();
    // Multiline lets the text wrap within the 200 by 50 frame.
    wrapped->multiline = true;
    wrapped->text("A wrapped label runs on to the next line at its width.");
    PlaceBelow(root, wrapped, "label_wrapped", 20, kTextTop + 32, 200, 50);
    const auto shadowed = PL2View::Make<PL2StaticTextView>();
    shadowed->text("A label with a shadow");
    shadowed->textSize = 15;
    shadowed->bold = true;
    shadowed->textColor = platform::Color::FromValue(0x2050A0);
    shadowed->shadowColor = toolkit::PL2Color::colorWithColor(platform::Color::FromValue(0xB0B0B0));
    // The shadow is drawn 2 right and 2 down from the text.
    shadowed->shadowOffset = std::make_shared<toolkit::PL2Point>(2, 2);
    PlaceBelow(root, shadowed, "label_shadow", 240, kTextTop + 38, 190, 28);
    const auto centred = PL2View::Make<PL2StaticTextView>();
    centred->alignment = toolkit::PL2Alignment::Center;
    centred->text("Centred label");
    centred->backgroundColor =
        toolkit::PL2Color::colorWithColor(platform::Color::FromValue(0xE8ECF2));
    PlaceBelow(root, centred, "label_centred", 440, kTextTop + 40, 180, 24);
}

void GallerySections::ClickToEditLabels(toolkit::PL2RootSurface& root) {
    // Each edit label's commit handler rewrites this status line.
    const auto status = PL2View::Make<PL2StaticTextView>();
    status->text("Committed: nothing yet");
    PlaceBelow(root, status, "edit_status", 20, kTextTop + 125, 400, 20);
    // The lambda keeps only a weak reference, so it does not hold the status label alive. Once the
    // label is gone, lock yields null and commits are ignored.
    const std::weak_ptr<PL2StaticTextView> shown = status;
    const struct {
        const char* Name;
        const char* Text;
        int64_t Alignment;
        int64_t Left;
    } labels[] = {
        {"edit_left", "Click me to edit", toolkit::PL2Alignment::Left, 20},
        {"edit_right", "Right-aligned", toolkit::PL2Alignment::Right, 220},
        {"edit_centre", "Centred", toolkit::PL2Alignment::Center, 420},
    };
    for (const auto& made : labels) {
        const auto label = PL2View::Make<toolkit::PL2ClickToEditField>();
        label->Text = made.Text;
        label->Alignment = made.Alignment;
        label->hasBackColor = true;
        label->backColor = platform::Color::FromValue(0xEEF2E6);
        // On Changed, the sender is cast back to the field. Committing "Hello" in edit_left shows
        // "Committed: Hello". A sender of another type changes nothing.
        label->addTarget(
            status,
            [shown](const std::shared_ptr<toolkit::PL2Object>& sender) {
                const auto committed =
                    std::dynamic_pointer_cast<toolkit::PL2ClickToEditField>(sender);
                if (const auto line = shown.lock(); line && committed) {
                    line->text("Committed: " + committed->Text);
                }
            },
            toolkit::PL2EventCode::Changed);
        // Lefts of 20, 220 and 420 with a width of 190 leave gaps of 10.
        PlaceBelow(root, label, made.Name, made.Left, kTextTop + 95, 190, 24);
    }
}

void GallerySections::DefaultAndCancelButtons(toolkit::PL2RootSurface& root) {
    const auto defaultButton = PL2View::Make<toolkit::PL2PushButtonView>();
    defaultButton->text("Default");
    defaultButton->isDefault = true;
    // Both buttons share the row 155 below kTextTop. The name constants let other code find them.
    PlaceBelow(root, defaultButton, kDefault, 20, kTextTop + 155, 110, 28);
    const auto cancelButton = PL2View::Make<toolkit::PL2PushButtonView>();
    cancelButton->text("Cancel");
    cancelButton->isCancel = true;
    PlaceBelow(root, cancelButton, kCancel, 140, kTextTop + 155, 110, 28);
}

void GallerySections::Controls(toolkit::PL2RootSurface& root) {
    const int64_t left = kControlsLeft;
    const int64_t top = kControlsTop;

    const auto picture = PL2View::Make<toolkit::PL2PictureView>();
    picture->Contents = Landscape();
    // 10 by 10 is only a starting frame. AutoSize is called once Contents has been set.
    Place(root, picture, "picture", left, top, 10, 10);
    picture->AutoSize();

    const auto popup = PL2View::Make<toolkit::PL2PopupMenuView>();
    for (const auto* row : {"Serif", "Sans", "Monospace"}) {
        // Each row passes its text as both arguments.
        popup->AddRow(row, row);
    }
    // The popup is sized for its rows before "Sans" is chosen. Its frame takes that width plus 20,
    // and that height.
    popup->AutoSizeForText();
    popup->text("Sans");
    Place(root, popup, kPopup, left + 110, top, popup->width() + 20, popup->height());

    const auto well = PL2View::Make<toolkit::PL2ColorWellView>();
    well->colorValue(toolkit::PL2Color::colorWithColor(platform::Color::FromValue(0x3A7BD5)));
    // The well keeps its own default size.
    Place(root, well, kWell, left + 110, top + 32, well->width(), well->height());

    const auto chart = PL2View::Make<toolkit::PL2ChartBarControl>();
    AddRun(*chart, 0xE53935, 3);
    AddRun(*chart, 0xFB8C00, 2);
    AddRun(*chart, 0x43A047, 4);
    // Set after the three runs, which hold 3 + 2 + 4 = 9 cells.
    chart->emptyCount = 3;
    Place(root, chart, "chart", left, top + 74, 261, 18);

    const auto partWay = PL2View::Make<toolkit::PL2ProgressBarView>();
    partWay->value = 40;
    Place(root, partWay, "progress", left, top + 100, 260, 14);

    const auto over = PL2View::Make<toolkit::PL2ProgressBarView>();
    over->value = 150;
    // A value of 150 is meant to exceed the maximum, so allowOverMax is set for this bar only.
    over->allowOverMax = true;
    Place(root, over, "over_maximum", left, top + 122, 260, 14);
}
