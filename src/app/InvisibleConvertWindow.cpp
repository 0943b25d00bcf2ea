/*
 * Builds a hidden, fixed-size window whose one platform text area is wrapped as a
 * journal::StyledTextArea. CreateControls makes both the area and its wrapper, and TextField hands
 * out the wrapper until the window closes.
 */
#include "app/InvisibleConvertWindow.h"

#include "platform/values/RuntimeException.h"

namespace app {

std::shared_ptr<journal::StyledTextArea> InvisibleConvertWindow::LendTextField() {
    const auto window = Make<InvisibleConvertWindow>();
    // The deleter holds window, so the window lives as long as the lent area and is closed, not
    // deleted, when the last holder lets go.
    return {&window->TextField(), [window](journal::StyledTextArea* /*area*/) { window->Close(); }};
}

void InvisibleConvertWindow::Layout() {
    Title("");
    SetSize(498, 274);
    MinWidth(64);
    MinHeight(64);
    MaxWidth(32000);
    MaxHeight(32000);
    FrameKind(Frame::Document);
    CloseBox(false);
    MinimizeBox(false);
    MaximizeBox(false);
    Resizable(false);
    Visible(false);
}

void InvisibleConvertWindow::CreateControls() {
    mTextField = AddControl<platform::TextArea>("TextField");
    mTextField->Bounds(0, 0, 498, 274);
    mArea = std::make_unique<shell::DesktopTextArea>(*mTextField);
}

journal::StyledTextArea& InvisibleConvertWindow::TextField() {
    if (IsClosed() || !mArea) {
        throw platform::NilObjectException("The conversion window is closed.");
    }
    return *mArea;
}

}  // namespace app
