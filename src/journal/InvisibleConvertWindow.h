#pragma once

#include <memory>

#include "journal/DesktopTextArea.h"
#include "platform/desktop/TextArea.h"
#include "platform/desktop/Window.h"

namespace journal {

// A window that is never shown. It exists only to lend its one styled text area, TextField, to
// the conversion of version-101 entries: each entry's plain text and style data go in, its RTF
// comes out. The area starts empty with the system font at the default size, black and plain.
// Made with platform::Window::Make<InvisibleConvertWindow>().
class InvisibleConvertWindow final : public platform::Window {
public:
    InvisibleConvertWindow() = default;

    // NilObjectException once the window is closed.
    StyledTextArea& TextField();

protected:
    void Layout() override;
    void CreateControls() override;

private:
    std::shared_ptr<platform::TextArea> mTextField;
    std::unique_ptr<DesktopTextArea> mArea;
};

}  // namespace journal
