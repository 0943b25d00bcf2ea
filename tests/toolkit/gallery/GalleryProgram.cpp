// Opens the gallery of toolkit views in a real window, with the buttons in two windows beside it,
// plays a user's drag, clicks, keys, Tab, hover, right click, scrolling (wheel, arrow, thumb, a
// held arrow), typing, selecting, copying and pasting in text fields, a pop-up menu's choice, a
// colour well's picker, window resize and button presses to them through the desktop's own event
// delivery, checks that each view answered and that the scrolled page shows where it should, prints
// the views' state and saves a screenshot of each window: the main one to the PNG named by the
// first argument, the others beside it
// ("-buttons.png", "-radios.png"). Run under xvfb-run by check_screenshot.sh.
//
//     toolkit_gallery gallery.png                    plays and checks by itself
//     toolkit_gallery gallery.png --by-hand SECONDS  waits for a person (or xdotool) instead,
//                                                    printing each view whose state changed
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "GalleryButtons.h"
#include "GalleryButtonsPlay.h"
#include "GalleryOverlay.h"
#include "GalleryPresenter.h"
#include "GalleryReceiver.h"
#include "GalleryReport.h"
#include "GallerySections.h"
#include "GallerySideWindow.h"
#include "GalleryWindow.h"
#include "platform/desktop/Application.h"
#include "platform/desktop/Canvas.h"
#include "platform/desktop/Clipboard.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/Picture.h"
#include "platform/desktop/Screen.h"
#include "platform/runtime/ModalPresenter.h"
#include "platform/runtime/Timer.h"
#include "platform/values/Color.h"
#include "support/FakeUrlOpener.h"
#include "support/ScreenshotApplication.h"
#include "toolkit/buttons/PL2ButtonClasses.h"
#include "toolkit/buttons/PL2PushButtonView.h"
#include "toolkit/containers/PL2ContainerClasses.h"
#include "toolkit/containers/PL2ScrollbarView.h"
#include "toolkit/containers/PL2ScrollingView.h"
#include "toolkit/controls/PL2ControlClasses.h"
#include "toolkit/controls/PL2PopupMenuView.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/events/PL2Application.h"
#include "toolkit/events/PL2EventCode.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/messaging/Plinth2Utilities.h"
#include "toolkit/text/PL2ClickToEditField.h"
#include "toolkit/text/PL2StaticTextView.h"
#include "toolkit/text/PL2TextClasses.h"
#include "toolkit/text/PL2TextField.h"
#include "toolkit/views/PL2CoordinateKind.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2TestView.h"
#include "toolkit/views/PL2ViewClasses.h"
#include "toolkit/views/PL2ViewManager.h"

namespace {

using platform::EventSimulator;
using toolkit::PL2ScrollingView;
using toolkit::PL2StaticTextView;
using toolkit::PL2TestView;
using toolkit::PL2TextField;
using SpecialKey = EventSimulator::SpecialKey;

// Room above each window for the title bar a window manager puts there, so a person can take
// every window by it.
constexpr int kTitleBarRoom = 32;
// The main window as wide as the play grows it, and the gap between windows.
constexpr int kMainGrownWidth = 720;
constexpr int kGap = 20;

class GalleryScreenshot : public testing_support::ScreenshotApplicationOf<toolkit::PL2Application> {
public:
    explicit GalleryScreenshot(const std::vector<std::string>& arguments) {
        mPngPath = arguments[0];
        mByHand = arguments.size() >= 3 && arguments[1] == "--by-hand";
        if (mByHand) {
            mShotDelay = std::stoll(arguments[2]) * 1000;
        } else {
            // Time for a held scroll arrow to repeat before the shot.
            mShotDelay = 2500;
            platform::ModalPresenter::Install(&mPresenter);
        }
    }
    ~GalleryScreenshot() override {
        if (!mByHand) {
            platform::ModalPresenter::Install(nullptr);
        }
    }

    // The view classes join the registry before the toolkit's set-up files it.
    void standardPlinthSetup() override {
        toolkit::PL2ViewClasses::install();
        toolkit::PL2ContainerClasses::install();
        toolkit::PL2TextClasses::install();
        toolkit::PL2ButtonClasses::install();
        toolkit::PL2ControlClasses::install();
        PL2Application::standardPlinthSetup();
    }

protected:
    std::shared_ptr<platform::Window> MakeWindow() override {
        mScreen = platform::Screen::Available();
        mWindow = platform::Window::Make<GalleryWindow>();
        mWindow->SetLeft(mScreen.Left);
        mWindow->SetTop(mScreen.Top + kTitleBarRoom);
        for (const char* name : {GallerySections::kDefault, GallerySections::kCancel}) {
            Named(name)->addTarget(platform::Variant(mReceiver), toolkit::PL2EventCode::Action,
                                   "pushed");
        }
        MakeButtonsWindows();
        if (mByHand) {
            ReportChanges();
        } else {
            // Played well before the shot, so the window has drawn the outcome by then.
            After(500, [this] { Play(); });
        }
        return mWindow;
    }

    bool BeforeShot() override {
        for (const std::string& line : GalleryReport::Lines(*mWindow)) {
            std::cout << line << "\n";
        }
        mButtonsPlay->Report(std::cout);
        const std::string stem = mPngPath.substr(0, mPngPath.size() - std::string(".png").size());
        Check(EventSimulator::Screenshot(*mButtons, stem + "-buttons.png") &&
                  EventSimulator::Screenshot(*mSecond, stem + "-radios.png"),
              "the buttons windows are photographed");
        return mByHand || mPlayedWell;
    }

private:
    // Prints every line of the windows' reports that is new, ten times a second, at once.
    void ReportChanges() {
        mReportTimer = std::make_unique<platform::Timer>();
        mReportTimer->SetPeriod(100);
        mReportTimer->Action = [this] {
            std::vector<std::string> lines;
            for (const toolkit::PL2RootWindow* window :
                 {static_cast<toolkit::PL2RootWindow*>(mWindow.get()),
                  static_cast<toolkit::PL2RootWindow*>(mButtons.get()),
                  static_cast<toolkit::PL2RootWindow*>(mSecond.get())}) {
                const auto more = GalleryReport::Lines(*window);
                lines.insert(lines.end(), more.begin(), more.end());
            }
            for (const std::string& line : lines) {
                if (std::find(mReported.begin(), mReported.end(), line) == mReported.end()) {
                    std::cout << line << std::endl;
                }
            }
            mReported = std::move(lines);
        };
        mReportTimer->SetMode(platform::Timer::Mode::Multiple);
    }

    // The buttons' windows beside the main one: the toolbar over the dialog-like panel, and the
    // second window that shares a radio family with it.
    void MakeButtonsWindows() {
        mButtons = platform::Window::Make<GallerySideWindow>(
            "Quillory toolkit buttons", 560, 400, [this](toolkit::PL2RootSurface& root) {
                GalleryButtons::AttachPanel(root, mReceiver);
            });
        mSecond = platform::Window::Make<GallerySideWindow>(
            "Quillory toolkit radios", 240, 110,
            [](toolkit::PL2RootSurface& root) { GalleryButtons::AttachSecondWindow(root); });
        // Side by side where the screen is wide enough, as a screenshot of a window shows
        // whatever covers it; else over the main window's right, whole on the screen.
        const int beside =
            std::max(mScreen.Left, std::min(mScreen.Left + kMainGrownWidth + kGap,
                                            mScreen.Left + mScreen.Width - mButtons->Width()));
        mButtons->SetLeft(beside);
        mButtons->SetTop(mScreen.Top + kTitleBarRoom);
        mSecond->SetLeft(beside);
        mSecond->SetTop(mButtons->Top() + mButtons->Height() + kGap + kTitleBarRoom);
        mButtons->Show();
        mSecond->Show();
        mButtonsPlay = std::make_unique<GalleryButtonsPlay>(
            *mButtons, *mSecond, mPresenter, *mReceiver, mOpener,
            [this](bool held, const std::string& what) { Check(held, what); });
    }

    template <typename T = PL2TestView>
    std::shared_ptr<T> View(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(
            mWindow->root()->PL2Surface_FindViewByName(name, true, false));
    }
    std::shared_ptr<PL2TextField> Field(const std::string& name) const {
        return View<PL2TextField>(name);
    }

    void Check(bool held, const std::string& what) {
        if (!held) {
            std::cerr << "the gallery did not answer: " << what << "\n";
            mPlayedWell = false;
        }
    }

    void Play() {
        for (const platform::Window* window : {static_cast<platform::Window*>(mWindow.get()),
                                               static_cast<platform::Window*>(mButtons.get()),
                                               static_cast<platform::Window*>(mSecond.get())}) {
            Check(window->Left() >= mScreen.Left && window->Top() - kTitleBarRoom >= mScreen.Top &&
                      window->Left() + window->Width() <= mScreen.Left + mScreen.Width &&
                      window->Top() + window->Height() <= mScreen.Top + mScreen.Height,
                  "the window \"" + window->Title() + "\" opens with its title bar on the screen");
        }
        platform::Canvas& canvas = *mWindow->root()->canvas();
        EventSimulator::Press(canvas, 380, 40);
        EventSimulator::Drag(canvas, 480, 100);
        EventSimulator::Release(canvas, 480, 100);
        Check(View("wide")->freckle()->description() == "118,78", "a drag moves the freckle");
        Check(View("wide")->hasFocus(), "a release inside takes the focus");

        EventSimulator::Click(canvas, 40, 40);
        Check(View("first")->hasFocus(), "a click gives the red frame");
        EventSimulator::Type(canvas, "Q");
        Check(View("first")->lastKeyPress() == "Q", "a typed key shows");
        EventSimulator::Key(canvas, EventSimulator::SpecialKey::Tab);
        Check(View("second")->hasFocus(), "Tab moves the focus frame on");
        EventSimulator::Type(canvas, "W");
        Check(View("second")->lastKeyPress() == "W", "keys follow the focus");

        const auto hovered = View("centre");
        const platform::Color before = hovered->backgroundColor->colorValue();
        EventSimulator::Enter(canvas);
        EventSimulator::Move(canvas, 320, 350);
        Check(hovered->backgroundColor->colorValue() != before,
              "the pointer gives a new background");

        EventSimulator::Click(canvas, 540, 350, EventSimulator::Button::Right);
        Check(mPresenter.Menus() == std::vector<std::vector<std::string>>{{"Something"}},
              "a right click opens the menu with \"Something\"");

        PlayScrolling();
        PlayTextFields(canvas);
        PlayClickToEdit(canvas);
        PlayControls(canvas);

        mWindow->SetSize(720, 760);
        Check(View("corner")->frame()->description() == "540,350,160,120",
              "the bottom-right view follows the resize");
        Check(View("wide")->frame()->description() == "360,20,340,110",
              "the wide view stretches with the window");
        Check(View("centre")->frame()->description() == "280,350,160,120",
              "the centred view stays in the middle");
        Check(Scroller()->frame()->description() == "20,200,210,285",
              "the scrolling view grows with the window's height");
        Check(Named("field_plain")->frame()->description() == "20,555,200,24" &&
                  Named(GallerySections::kCancel)->frame()->description() == "140,710,110,28",
              "the views below the scrolling view move down with the window's bottom");
        HoldHorizontalArrow();
        mButtonsPlay->Play();
    }

    // Typing, selecting by keys and by a double click, copying and pasting through the desktop's
    // clipboard with the fields' menu and the Edit menu's shortcuts, a password copied as
    // asterisks, and Return and Escape falling through to the default and cancel buttons.
    void PlayTextFields(platform::Canvas& canvas) {
        const int row = static_cast<int>(GallerySections::kTextTop + 12);
        const auto plain = Field("field_plain");
        EventSimulator::Click(canvas, 215, row);
        EventSimulator::Type(canvas, "!");
        Check(plain->Text() == "Type, select and copy!", "a click at the end and typing");
        for (int i = 0; i < 5; ++i) {
            EventSimulator::Key(canvas, SpecialKey::Left, {.Shift = true});
        }
        Check(plain->SelText() == "copy!", "Shift+Left selects");

        // The seconds between a person's clicks, which the play does not take.
        toolkit::Plinth2Utilities::resetClickCounter();
        toolkit::PL2Graphics measure;
        const int word = static_cast<int>(20 + 3 + measure.StringWidth("Type, sel"));
        EventSimulator::DoubleClick(canvas, word, row);
        Check(plain->SelText() == "select", "a double click selects the word");

        mPresenter.Choose("Copy");
        EventSimulator::Click(canvas, word, row, EventSimulator::Button::Right);
        Check(platform::Clipboard::Current().Text() == "select",
              "Copy puts the word on the clipboard" + ClipboardAfterMenu());
        const auto empty = Field("field_empty");
        mPresenter.Choose("Paste");
        EventSimulator::Click(canvas, 500, row, EventSimulator::Button::Right);
        Check(empty->Text() == "select", "Paste in the other field");
        EventSimulator::Key(canvas, "a", {.Ctrl = true});
        EventSimulator::Key(canvas, "x", {.Ctrl = true});
        Check(empty->Text().empty() && platform::Clipboard::Current().Text() == "select",
              "Ctrl+A and Ctrl+X in the Edit menu cut everything and type nothing (the field holds "
              "\"" +
                  empty->Text() + "\"" + ClipboardAfterMenu() + FrontWindow());
        EventSimulator::Key(canvas, "v", {.Ctrl = true});
        Check(empty->Text() == "select", "Ctrl+V pastes it back");

        mPresenter.Choose("Copy");
        EventSimulator::Click(canvas, 300, row, EventSimulator::Button::Right);
        Check(platform::Clipboard::Current().Text() == "*******",
              "a password copies as asterisks" + ClipboardAfterMenu());

        EventSimulator::Key(canvas, SpecialKey::Return);
        Check(mReceiver->Pushes(GallerySections::kDefault) == 1,
              "an unhandled Return pushes the default button");
        EventSimulator::Key(canvas, SpecialKey::Escape);
        Check(mReceiver->Pushes(GallerySections::kCancel) == 1,
              "an unhandled Escape pushes the cancel button");

        EventSimulator::Click(canvas, 500, row);
        EventSimulator::Key(canvas, SpecialKey::Tab, {.Shift = true});
        Check(Field("field_secure")->hasFocus(), "Shift+Tab goes back to the password field");
        EventSimulator::Key(canvas, SpecialKey::Tab, {.Shift = true});
        Check(plain->hasFocus(), "Shift+Tab goes back again to the first field");
    }

    // What a failed copy found, to tell a menu that offered no Copy from a clipboard that kept
    // nothing: the clipboard's text and the items of the last pop-up menu.
    std::string ClipboardAfterMenu() {
        std::string items = "no menu";
        if (!mPresenter.Menus().empty()) {
            items.clear();
            for (const std::string& item : mPresenter.Menus().back()) {
                items += (items.empty() ? "" : ", ") + item;
            }
        }
        return " (the clipboard holds \"" + platform::Clipboard::Current().Text() +
               "\"; the last menu offered " + items + ")";
    }

    // The window the application takes for the front one, which the Edit menu's shortcuts act on.
    static std::string FrontWindow() {
        const auto front = platform::Application::Current()->FrontWindow();
        return "; the front window is " + (front ? "\"" + front->Title() + "\"" : "none");
    }

    // A label opened by a click on its text, retyped and committed with Return; another left open
    // for the picture.
    void PlayClickToEdit(platform::Canvas& canvas) {
        const int row = static_cast<int>(GallerySections::kTextTop + 107);
        const auto left = View<toolkit::PL2ClickToEditField>("edit_left");
        EventSimulator::Click(canvas, 40, row);
        Check(left->isEditing(), "a click on a label's text opens its editor");
        EventSimulator::Type(canvas, "Edited in place");
        EventSimulator::Key(canvas, SpecialKey::Return);
        Check(left->Text == "Edited in place" && !left->isEditing(),
              "Return commits the label's new text");
        Check(View<PL2StaticTextView>("edit_status")->text() == "Committed: Edited in place",
              "the commit is announced");
        EventSimulator::Click(canvas, 400, row);
        Check(View<toolkit::PL2ClickToEditField>("edit_right")->isEditing(),
              "a click on a right-aligned label's text opens it");
    }

    // The pop-up menu opened by a click and a row chosen; the colour well's picker opened on its
    // colour by a click, and cancelled.
    void PlayControls(platform::Canvas& canvas) {
        const auto popup = View<toolkit::PL2PopupMenuView>(GallerySections::kPopup);
        mPresenter.Choose("Monospace");
        Click(canvas, *popup);
        Check(mPresenter.Menus().back() == std::vector<std::string>{"Serif", "Sans", "Monospace"},
              "a click on the pop-up menu shows its rows");
        Check(popup->text() == "Monospace" && popup->selectedIndex() == 2,
              "the row chosen is shown");
        Click(canvas, *Named(GallerySections::kWell));
        Check(mPresenter.PickerColors() ==
                  std::vector<platform::Color>{platform::Color::FromValue(0x3A7BD5)},
              "a click on the colour well opens the picker on its colour");
    }
    // A click in the middle of view.
    static void Click(platform::Canvas& canvas, const toolkit::PL2View& view) {
        const auto at = view.bounds(toolkit::PL2CoordinateKind::Root);
        EventSimulator::Click(canvas, static_cast<int>(at->left + at->width / 2),
                              static_cast<int>(at->top + at->height / 2));
    }

    std::shared_ptr<PL2ScrollingView> Scroller() const {
        return std::dynamic_pointer_cast<PL2ScrollingView>(
            mWindow->root()->PL2Surface_FindViewByName(GallerySections::kScroller, true, false));
    }
    std::shared_ptr<toolkit::PL2View> Named(const std::string& name) const {
        return mWindow->root()->PL2Surface_FindViewByName(name, true, false);
    }
    // The window point of a point of the scrolling view's own space.
    static std::pair<int, int> InScroller(const PL2ScrollingView& scroller, int64_t x, int64_t y) {
        return {static_cast<int>(scroller.left() + x), static_cast<int>(scroller.top() + y)};
    }
    // The window point of the middle of a bar's spot.
    static std::pair<int, int> OnSpot(const PL2ScrollingView& scroller,
                                      const toolkit::PL2ScrollbarView& bar, const char* tag) {
        const auto spot = bar.FindHotSpotWithTag(tag);
        return InScroller(scroller, bar.left() + spot->left + spot->width / 2,
                          bar.top() + spot->top + spot->height / 2);
    }

    // The wheel, an arrow, a click deep in the document and the thumb, each checked where it
    // acted; then the pixels of the scrolled page.
    void PlayScrolling() {
        platform::Canvas& canvas = *mWindow->root()->canvas();
        const auto scroller = Scroller();
        const auto top = [&scroller] { return scroller->scrollOffset()->y; };
        const int64_t line = GallerySections::kLineStep;

        // Over the page's own background, left of its boxes.
        auto [x, y] = InScroller(*scroller, 10, 100);
        EventSimulator::Wheel(canvas, x, y, 0, 3);
        Check(top() == -3 * line, "the wheel scrolls the document three lines");
        const auto down = scroller->verticalScrollbar();
        std::tie(x, y) = OnSpot(*scroller, *down, "increment");
        EventSimulator::Click(canvas, x, y);
        Check(top() == -4 * line && down->Value() == 4 * line,
              "a click on the lower arrow scrolls one more line");
        std::tie(x, y) = InScroller(*scroller, 10, 100);
        EventSimulator::Wheel(canvas, x, y, 4, 0);
        Check(scroller->scrollOffset()->x == -4 * line, "the wheel scrolls sideways too");

        // "deep two" lies at (190, 115) of the document, in a box in a box.
        const auto deep = View("deep two");
        std::tie(x, y) = InScroller(*scroller, 190 + 30 - 4 * line, 115 + 20 - 4 * line);
        EventSimulator::Press(canvas, x, y);
        EventSimulator::Drag(canvas, x + 5, y + 5);
        EventSimulator::Release(canvas, x + 5, y + 5);
        Check(deep->hasFocus() && deep->freckle()->description() == "33,23",
              "a click deep in the scrolled document reaches its view at its point");

        const int64_t before = down->Value();
        std::tie(x, y) = OnSpot(*scroller, *down, "thumb");
        EventSimulator::Press(canvas, x, y);
        EventSimulator::Drag(canvas, x + 40, y + 30);
        EventSimulator::Release(canvas, x + 40, y + 30);
        Check(down->Value() > before + 90 && top() == -down->Value(),
              "the dragged thumb moves the document with it");

        CheckScrolledPixels();
    }

    // Paints the root's views into a picture and looks at points of the page, wherever it is
    // scrolled to.
    void CheckScrolledPixels() {
        platform::Canvas& canvas = *mWindow->root()->canvas();
        const auto picture = platform::Picture::Make(canvas.Width(), canvas.Height());
        {
            toolkit::PL2Graphics g(picture->Graphics());
            mWindow->root()->manager()->DoPaintRect(
                g, std::make_shared<toolkit::PL2Rect>(0, 0, canvas.Width(), canvas.Height()));
        }
        const auto page = Named("page")->bounds(toolkit::PL2CoordinateKind::Root);
        struct Expected {
            int64_t x;
            int64_t y;
            uint32_t rgb;
            const char* what;
        };
        for (const Expected& e : {Expected{100, 260, 0xF4F1E8, "the page's own colour"},
                                  Expected{100, 220, 0xDCE8F5, "the colour box"},
                                  Expected{100, 280, 0xFFE6B3, "the gradient's first row"},
                                  Expected{200, 289, GalleryOverlay::kFrameColour.Value(),
                                           "the overlay's frame over the view under it"}}) {
            const int px = static_cast<int>(page->left + e.x);
            const int py = static_cast<int>(page->top + e.y);
            const uint32_t found = picture->Pixel(px, py).Value();
            Check(found == e.rgb, std::string(e.what) + " at (" + std::to_string(px) + ", " +
                                      std::to_string(py) + ")");
        }
        const auto scroller = Scroller();
        const auto [tx, ty] = OnSpot(*scroller, *scroller->verticalScrollbar(), "thumb");
        Check(picture->Pixel(tx, ty).Value() == 0xEBEBF0, "the vertical bar's thumb");
    }

    // Holds the arrow at the end of the horizontal bar with the mouse still: the host repeats
    // the drag and the bar its steps.
    void HoldHorizontalArrow() {
        const auto scroller = Scroller();
        const auto across = scroller->horizontalScrollbar();
        const auto [x, y] = OnSpot(*scroller, *across, "increment");
        const int64_t before = across->Value();
        EventSimulator::Press(*mWindow->root()->canvas(), x, y);
        After(900, [this, scroller, across, before, x = x, y = y] {
            EventSimulator::Release(*mWindow->root()->canvas(), x, y);
            Check(across->Value() >= before + 4 * GallerySections::kLineStep &&
                      scroller->scrollOffset()->x == -across->Value(),
                  "a held arrow keeps scrolling while the mouse stays still");
        });
    }

    // The screen as the windows were placed on it.
    platform::Screen::Area mScreen;
    GalleryPresenter mPresenter;
    testing_support::FakeUrlOpener mOpener;
    std::shared_ptr<GalleryReceiver> mReceiver = std::make_shared<GalleryReceiver>();
    std::shared_ptr<GallerySideWindow> mButtons;
    std::shared_ptr<GallerySideWindow> mSecond;
    std::unique_ptr<GalleryButtonsPlay> mButtonsPlay;
    std::unique_ptr<platform::Timer> mReportTimer;
    std::vector<std::string> mReported;
    bool mByHand = false;
    bool mPlayedWell = true;
    std::shared_ptr<GalleryWindow> mWindow;
};

}  // namespace

int main(int argc, char** argv) {
    return testing_support::ScreenshotProgram::Main(
        argc, argv, {"gallery.png"}, [](const std::vector<std::string>& arguments) {
            return std::make_shared<GalleryScreenshot>(arguments);
        });
}
