#include "platform/desktop/Utf16Text.h"

#include <QTextOption>
#include <limits>

#include "platform/values/Text.h"

namespace platform {

Utf16Text::Utf16Text(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        mIndexes.push_back(mString.size());
        mOffsets.push_back(i);
        const char32_t c = Text::NextCodePoint(text, i);
        if (QChar::requiresSurrogates(c)) {
            mString.append(QChar(QChar::highSurrogate(c)));
            mString.append(QChar(QChar::lowSurrogate(c)));
        } else {
            mString.append(QChar(static_cast<char16_t>(c)));
        }
    }
    mIndexes.push_back(mString.size());
    mOffsets.push_back(text.size());
}

QTextLine Utf16Text::LayOutOneLine(QTextLayout& layout, bool rightToLeft) {
    QTextOption option;
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Left-aligned also from right to left, where a line as wide as this one would place its text
    // a long way from its start.
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(std::numeric_limits<int>::max() / 2);
    layout.endLayout();
    return line;
}

}  // namespace platform
