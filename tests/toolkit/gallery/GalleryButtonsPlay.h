#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

class GalleryPresenter;
class GalleryReceiver;

namespace testing_support {
class FakeUrlOpener;
}

namespace toolkit {
class PL2RootWindow;
class PL2StateButtonView;
class PL2View;
}  // namespace toolkit

// Plays a user's clicks and keys to the gallery's buttons windows through the desktop's event
// delivery and checks that each button answered: a check box, a radio of each family across
// containers and windows, Return and Escape in the panel's field, the toolbar's cells (the menu
// below its cell, a disabled cell, the push button in the host cell), the picture button and the
// link.
class GalleryButtonsPlay {
public:
    // held is false when the gallery did not answer what.
    using Check = std::function<void(bool held, const std::string& what)>;

    GalleryButtonsPlay(toolkit::PL2RootWindow& panel, toolkit::PL2RootWindow& second,
                       GalleryPresenter& presenter, const GalleryReceiver& receiver,
                       const testing_support::FakeUrlOpener& opener, Check check)
        : mPanel(panel),
          mSecond(second),
          mPresenter(presenter),
          mReceiver(receiver),
          mOpener(opener),
          mCheck(std::move(check)) {}

    void Play();
    // The state of the buttons, one line each.
    void Report(std::ostream& out) const;

private:
    void PlayStateButtons();
    void PlayKeys();
    void PlayToolbar();
    void PlayPictureAndLink();

    // The view called name in window, or nil.
    static std::shared_ptr<toolkit::PL2View> Named(const toolkit::PL2RootWindow& window,
                                                   const std::string& name);
    // Whether the state button called name in window is on.
    static bool On(const toolkit::PL2RootWindow& window, const std::string& name);
    // A click at (x, y) of the view called name in window, in the view's own coordinates.
    static void Click(const toolkit::PL2RootWindow& window, const std::string& name, int64_t x,
                      int64_t y);
    // A click on the box or mark of the state button called name in window.
    static void ClickMark(const toolkit::PL2RootWindow& window, const std::string& name);

    toolkit::PL2RootWindow& mPanel;
    toolkit::PL2RootWindow& mSecond;
    GalleryPresenter& mPresenter;
    const GalleryReceiver& mReceiver;
    const testing_support::FakeUrlOpener& mOpener;
    Check mCheck;
};
