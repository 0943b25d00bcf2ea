#pragma once

#include <string>

#include "journal/StyledTextArea.h"
#include "platform/desktop/TextArea.h"

namespace shell {

// A desktop text area as the journal model uses it: the conversion window's TextField, the main
// window's entry text and previews, the report's preview.
class DesktopTextArea final : public journal::StyledTextArea {
public:
    explicit DesktopTextArea(platform::TextArea& area) : mArea(area) {}

    void SetTextAndStyle(const std::string& text, const std::string& styleData) override {
        mArea.SetTextAndStyle(text, styleData);
    }
    void StyledContent(const platform::StyledText& text) override { mArea.StyledContent(text); }
    std::string RTFText() const override { return mArea.RTFText(); }

private:
    platform::TextArea& mArea;
};

}  // namespace shell
