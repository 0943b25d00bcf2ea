#pragma once

#include <string>

#include "journal/StyledTextArea.h"
#include "platform/formats/StyledText.h"

namespace journal {

// A styled text area without a window, its content a platform::StyledText: it stands in for the
// desktop's text areas in tests that look at what the model renders.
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
