#pragma once

#include <memory>

#include "journal/StyledTextArea.h"
#include "platform/desktop/TextArea.h"
#include "platform/desktop/Window.h"
#include "shell/DesktopTextArea.h"

namespace app {

// A window that is never shown. It exists only to lend its one styled text area, TextField, to
// the conversion of version-101 entries: each entry's plain text and style data go in, its RTF
// comes out. The area starts empty with the system font at the default size, black and plain.
// Made with platform::Window::Make<InvisibleConvertWindow>(); the application hands the journal
// LendTextField for its conversions.
class InvisibleConvertWindow final : public platform::Window {
public:
    InvisibleConvertWindow() = default;

    // The TextField of a new window, which closes once the area is dropped.
    static std::shared_ptr<journal::StyledTextArea> LendTextField();

    // NilObjectException once the window is closed.
    journal::StyledTextArea& TextField();

protected:
    void Layout() override;
    void CreateControls() override;

private:
    std::shared_ptr<platform::TextArea> mTextField;
    std::unique_ptr<shell::DesktopTextArea> mArea;
};

}  // namespace app
