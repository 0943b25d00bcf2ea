#pragma once

#include <memory>

#include "journal/StyledTextArea.h"

namespace journal {

// A window that is never shown. It exists only to lend its one styled text area, TextField, to
// the conversion of version-101 entries: each entry's plain text and style data go in, its RTF
// comes out. The area starts empty with the system font at the default size, black and plain.
class InvisibleConvertWindow {
public:
    InvisibleConvertWindow();
    ~InvisibleConvertWindow();
    InvisibleConvertWindow(const InvisibleConvertWindow&) = delete;
    InvisibleConvertWindow& operator=(const InvisibleConvertWindow&) = delete;

    // NilObjectException once the window is closed.
    StyledTextArea& TextField();
    void Close();

private:
    std::unique_ptr<StyledTextArea> mTextField;
};

}  // namespace journal
