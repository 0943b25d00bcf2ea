/*
 * Decides a window's first size and place before its first show. PlaceOnScreen keeps a stored
 * frame corner only while its title bar lies on a screen, cuts the size to that screen's usable
 * area, turns to the window's Placement when no stored place holds, and then pulls a
 * program-placed window back inside the area. FrameMargins supplies the frame and menu bar sizes,
 * so the cuts measure the whole outer window, while the Window itself holds content sizes and
 * frame corners.
 */
#include "platform/desktop/WindowPlacer.h"

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>

#include "platform/desktop/Application.h"
#include "platform/desktop/Window.h"
#include "platform/desktop/WindowQt.h"

namespace platform {

void WindowPlacer::PlaceOnScreen() {
    const Window& window = mWindow;
    // A stored place counts only when the program set one and the title bar at that corner, for
    // the content width, lies on some screen; the area is then that screen's usable area,
    // otherwise the one Screen::Available gives.
    const bool keepsPlace =
        window.mPlaced && Screen::HoldsTitleBar(window.mLeft, window.mTop, window.Width());
    const Screen::Area area = keepsPlace
                                  ? Screen::AvailableAt(window.mLeft, window.mTop, window.Width())
                                  : Screen::Available();
    FitInto(area);
    // Placement decides only without a usable place: Default centres a window whose own place
    // proved off screen and leaves one with no place to the window manager.
    if (!keepsPlace) {
        switch (window.WindowPlacement()) {
            case Window::Placement::Default:
                if (window.mPlaced) {
                    CentreOnScreen();
                }
                break;
            case Window::Placement::MainScreen:
                CentreOnScreen();
                break;
            case Window::Placement::BesideFront:
                PlaceBesideFront();
                break;
        }
    }
    // Where the window manager places the window, it keeps it on the screen itself.
    if (window.mPlaced) {
        KeepWithin(area);
    }
}

Screen::Margins WindowPlacer::FrameMargins() const {
    const QWidget* top = mWindow.mQt->Top();
    Screen::Margins margins;
    // A frameless window has no frame, so only the menu bar counts.
    if (!top->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        // Only a window already made on the desktop knows its frame: one made here, before its
        // size is cut, would open where its inside, not its frame, was put.
        const QWindow* handle = top->windowHandle();
        const QMargins frame = handle != nullptr ? handle->frameMargins() : QMargins();
        // A null QMargins comes from a missing handle or a frame not known yet;
        // Screen::FrameDecorations gives the sizes then.
        margins = frame.isNull()
                      ? Screen::FrameDecorations()
                      : Screen::Margins{frame.left() + frame.right(), frame.top() + frame.bottom()};
    }
    // The menu bar counts as frame because the Window's height leaves it out.
    margins.Height += mWindow.mQt->MenuBarHeight();
    return margins;
}

void WindowPlacer::FitInto(const Screen::Area& area) {
    const Screen::Margins frame = FrameMargins();
    const int width = area.Width - frame.Width;
    const int height = area.Height - frame.Height;
    // Nothing changes when the window fits, or when the frame alone fills the area and leaves no
    // room.
    if (width <= 0 || height <= 0 || (mWindow.Width() <= width && mWindow.Height() <= height)) {
        return;
    }
    // On a screen smaller than the window's least size, all of the window stays in reach.
    if (mWindow.MinWidth() > width) {
        // The least size is lowered first because SetSize keeps within the limits and would raise
        // the size back. Example: area 1280×800, frame 10×60 leaves 1270×740; a 1400×600 window
        // with MinWidth 1300 gets MinWidth 1270, then size 1270×600.
        mWindow.MinWidth(width);
    }
    if (mWindow.MinHeight() > height) {
        mWindow.MinHeight(height);
    }
    mWindow.SetSize(std::min(mWindow.Width(), width), std::min(mWindow.Height(), height));
}

void WindowPlacer::KeepWithin(const Screen::Area& area) {
    const Screen::Margins frame = FrameMargins();
    const int outerWidth = mWindow.Width() + frame.Width;
    const int outerHeight = mWindow.Height() + frame.Height;
    const int right = area.Left + area.Width;
    const int bottom = area.Top + area.Height;
    int left = mWindow.mLeft;
    int top = mWindow.mTop;
    // Only the right and bottom edges are checked. Example: area from 0, 1920 wide, left 1500,
    // outer width 600: 2100 passes 1920, so left becomes 1320; an outer width over 1920 pins left
    // to 0.
    if (left + outerWidth > right) {
        left = std::max(area.Left, right - outerWidth);
    }
    if (top + outerHeight > bottom) {
        top = std::max(area.Top, bottom - outerHeight);
    }
    // PlaceAt runs only when the corner moved.
    if (left != mWindow.mLeft || top != mWindow.mTop) {
        mWindow.PlaceAt(left, top);
    }
}

void WindowPlacer::CentreOnScreen() {
    const Screen::Area area = Screen::Available();
    // The menu bar counts in the height; the frame counts in neither. Example: area 0,0 1920×1080,
    // content 800×600, 25 pixel bar: corner 560, 227. max(0, …) keeps a larger window at the
    // area's top left.
    const int height = mWindow.Height() + mWindow.mQt->MenuBarHeight();
    mWindow.PlaceAt(area.Left + std::max(0, (area.Width - mWindow.Width()) / 2),
                    area.Top + std::max(0, (area.Height - height) / 2));
}

void WindowPlacer::PlaceBesideFront() {
    std::shared_ptr<Window> front;
    if (const Application* application = Application::Current()) {
        // Takes the first window in the application's order, other than this one, that is visible
        // and has its Qt widgets.
        for (int i = 0; i < application->WindowCount() && !front; ++i) {
            const auto window = application->Window(i);
            if (window.get() != &mWindow && window->Visible() && window->mQt) {
                front = window;
            }
        }
    }
    if (!front) {
        CentreOnScreen();
        return;
    }
    constexpr int kGap = 8;
    constexpr int kCascade = 40;
    const Screen::Area area = Screen::Available();
    const QRect frame = front->mQt->Top()->frameGeometry();
    // The frame around this window is not known before it shows; the front window's is alike.
    const int width = mWindow.Width() + (frame.width() - front->Width());
    // frame.right() is the last column, so +1 is the first past it. Right of the front window
    // first, then left, each kGap away and level with its top; otherwise cascade kCascade right,
    // held inside the area, with this frame's top at the front window's content top plus
    // HeaderHeight. Example: front at x 100, 900 wide, area 1920 wide, width 1000: right ends at
    // 2008, left starts at -908, so x is 140.
    if (frame.right() + 1 + kGap + width <= area.Left + area.Width) {
        mWindow.PlaceAt(frame.right() + 1 + kGap, frame.top());
    } else if (frame.left() - kGap - width >= area.Left) {
        mWindow.PlaceAt(frame.left() - kGap - width, frame.top());
    } else {
        const int below =
            front->mQt->Content()->mapToGlobal(QPoint(0, 0)).y() + front->HeaderHeight();
        mWindow.PlaceAt(
            std::min(frame.left() + kCascade, area.Left + std::max(0, area.Width - width)), below);
    }
}

}  // namespace platform
