// Opens the gallery of toolkit views in a real window, plays a user's drag, clicks, keys, Tab,
// hover, right click and window resize to it through the desktop's own event delivery, checks
// that each view answered, prints the views' state and saves a screenshot to the PNG named by the
// first argument. Run under xvfb-run by check_screenshot.sh.
//
//     toolkit_gallery gallery.png                    plays and checks by itself
//     toolkit_gallery gallery.png --by-hand SECONDS  waits for a person (or xdotool) instead
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "GalleryPresenter.h"
#include "GalleryWindow.h"
#include "platform/desktop/Canvas.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/runtime/ModalPresenter.h"
#include "platform/values/Color.h"
#include "support/ScreenshotApplication.h"
#include "toolkit/drawing/PL2Color.h"
#include "toolkit/events/PL2Application.h"
#include "toolkit/geometry/PL2Point.h"
#include "toolkit/geometry/PL2Rect.h"
#include "toolkit/views/PL2RootSurface.h"
#include "toolkit/views/PL2TestView.h"
#include "toolkit/views/PL2ViewClasses.h"

namespace {

using platform::EventSimulator;
using toolkit::PL2TestView;

class GalleryScreenshot : public testing_support::ScreenshotApplicationOf<toolkit::PL2Application> {
public:
    explicit GalleryScreenshot(const std::vector<std::string>& arguments) {
        mPngPath = arguments[0];
        mByHand = arguments.size() >= 3 && arguments[1] == "--by-hand";
        if (mByHand) {
            mShotDelay = std::stoll(arguments[2]) * 1000;
        } else {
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
        PL2Application::standardPlinthSetup();
    }

protected:
    std::shared_ptr<platform::Window> MakeWindow() override {
        mWindow = platform::Window::Make<GalleryWindow>();
        if (!mByHand) {
            // Played well before the shot, so the window has drawn the outcome by then.
            After(500, [this] { Play(); });
        }
        return mWindow;
    }

    bool BeforeShot() override {
        for (const auto& view : mWindow->root()->PL2Surface_getViewList()) {
            const auto test = std::dynamic_pointer_cast<PL2TestView>(view);
            std::cout << view->Name << " frame " << view->frame()->description()
                      << (view->hasFocus() ? " focused" : "") << " freckle "
                      << test->freckle()->description() << " key \"" << test->lastKeyPress()
                      << "\"\n";
        }
        return mByHand || mPlayedWell;
    }

private:
    std::shared_ptr<PL2TestView> View(const std::string& name) const {
        return std::dynamic_pointer_cast<PL2TestView>(
            mWindow->root()->PL2Surface_FindViewByName(name, true, false));
    }

    void Check(bool held, const std::string& what) {
        if (!held) {
            std::cerr << "the gallery did not answer: " << what << "\n";
            mPlayedWell = false;
        }
    }

    void Play() {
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

        mWindow->SetSize(720, 500);
        Check(View("corner")->frame()->description() == "540,350,160,120",
              "the bottom-right view follows the resize");
        Check(View("wide")->frame()->description() == "360,20,340,110",
              "the wide view stretches with the window");
        Check(View("centre")->frame()->description() == "280,350,160,120",
              "the centred view stays in the middle");
    }

    GalleryPresenter mPresenter;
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
