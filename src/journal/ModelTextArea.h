#pragma once

#include <string>

#include "journal/StyledTextArea.h"
#include "platform/formats/StyledText.h"

namespace journal {

// The model's own styled text area, without a window: its content is a platform::StyledText, with
// the system font at the default size, black and plain wherever style data leaves the text
// unformatted. Conversions go through one unless the application hands in another, and whoever
// reads an entry without showing it renders it into one.
class ModelTextArea final : public StyledTextArea {
public:
    void SetTextAndStyle(const std::string& text, const std::string& styleData) override;
    void StyledContent(const platform::StyledText& text) override { mContent = text; }
    std::string RTFText() const override;

    const platform::StyledText& StyledContent() const { return mContent; }

private:
    platform::StyledText mContent;
};

}  // namespace journal
