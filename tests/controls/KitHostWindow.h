#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/desktop/Window.h"

namespace kit_test {

// A plain window holding one control of type T at (10, 10), set up by setUp while the window
// creates its controls, so handlers bound there see the control's Open.
template <typename T>
class KitHostWindow : public platform::Window {
public:
    KitHostWindow(int width, int height, std::function<void(T&)> setUp)
        : mWidth(width), mHeight(height), mSetUp(std::move(setUp)) {}

    std::shared_ptr<T> Subject;

protected:
    void Layout() override { SetSize(mWidth + 20, mHeight + 20); }
    void CreateControls() override {
        Subject = AddControl<T>("Subject");
        Subject->Bounds(10, 10, mWidth, mHeight);
        if (mSetUp) {
            mSetUp(*Subject);
        }
    }

private:
    int mWidth;
    int mHeight;
    std::function<void(T&)> mSetUp;
};

// Makes and shows the window; it is active from then on.
template <typename T>
std::shared_ptr<KitHostWindow<T>> ShowHost(int width, int height,
                                           std::function<void(T&)> setUp = {}) {
    auto window = platform::Window::Make<KitHostWindow<T>>(width, height, std::move(setUp));
    window->Show();
    return window;
}

}  // namespace kit_test
