#pragma once

#include <string>

#include "platform/formats/StyledText.h"

namespace journal {

// A multi-line styled text area as the journal model uses it: an entry is rendered into one, and
// the conversion of older documents passes each entry through one. ModelTextArea is the model's
// own; the windows adapt the desktop's text area, which answers these with the same names.
class StyledTextArea {
public:
    virtual ~StyledTextArea() = default;

    // Replaces the whole content by text formatted by styleData (platform::StyleRunData); what
    // styleData leaves unformatted, all of it when styleData is empty or unknown, gets the
    // area's defaults: the system font at the default size, black, plain, default alignment.
    virtual void SetTextAndStyle(const std::string& text, const std::string& styleData) = 0;
    // Replaces the whole content.
    virtual void StyledContent(const platform::StyledText& text) = 0;
    // The content as RTF (platform::RTFWriter).
    virtual std::string RTFText() const = 0;
};

}  // namespace journal
