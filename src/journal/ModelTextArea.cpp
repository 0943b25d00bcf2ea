/*
 * Fills the platform::StyledText from text and style data over a default TextStyle, and writes it
 * out as RTF.
 */
#include "journal/ModelTextArea.h"

#include "platform/formats/RTFWriter.h"
#include "platform/formats/TextStyle.h"

namespace journal {

void ModelTextArea::SetTextAndStyle(const std::string& text, const std::string& styleData) {
    mContent.SetTextAndStyle(text, styleData, platform::TextStyle{});
}

std::string ModelTextArea::RTFText() const {
    return platform::RTFWriter::Write(mContent);
}

}  // namespace journal
