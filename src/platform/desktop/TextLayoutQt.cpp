#include "platform/desktop/TextLayoutQt.h"

#include <QTextLine>
#include <QTextOption>
#include <algorithm>
#include <limits>

#include "platform/values/Text.h"

namespace platform {

TextLayoutQt::TextLayoutQt(std::string_view text, const QFont& font, const QPaintDevice& device)
    : mFont(font), mLayout(QString(), font, &device) {
    QString utf16;
    if (Text::EndOfASCII(text, 0) == text.size()) {
        utf16 = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    } else {
        for (size_t i = 0; i < text.size();) {
            mOffsets.push_back(i);
            mIndexes.push_back(static_cast<int>(utf16.size()));
            const char32_t c = Text::NextCodePoint(text, i);
            if (QChar::requiresSurrogates(c)) {
                utf16.append(QChar(QChar::highSurrogate(c)));
                utf16.append(QChar(QChar::lowSurrogate(c)));
            } else {
                utf16.append(QChar(static_cast<char16_t>(c)));
            }
        }
        mOffsets.push_back(text.size());
        mIndexes.push_back(static_cast<int>(utf16.size()));
    }
    mLayout.setText(utf16);
    // Painting draws a line from left to right whatever its first letter, so the layout does.
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    mLayout.setTextOption(option);
    mLayout.setCacheEnabled(true);
    mLayout.beginLayout();
    QTextLine line = mLayout.createLine();
    line.setLineWidth(std::numeric_limits<int>::max() / 2);
    mLayout.endLayout();
    // The advance, as text is measured, not the ink that a last glyph may draw beyond it.
    mWidth = line.horizontalAdvance();
    mAscent = line.ascent();
}

int TextLayoutQt::Index(size_t offset) const {
    if (mOffsets.empty()) {
        return static_cast<int>(offset);
    }
    const auto found = std::lower_bound(mOffsets.begin(), mOffsets.end(), offset);
    return mIndexes[static_cast<size_t>(found - mOffsets.begin())];
}

double TextLayoutQt::X(size_t offset) const {
    if (mLayout.lineCount() == 0) {
        return 0;
    }
    return mLayout.lineAt(0).cursorToX(Index(offset));
}

void TextLayoutQt::Draw(QPainter& painter, const QPointF& origin) const {
    mLayout.draw(&painter, origin - QPointF(0, mAscent));
}

}  // namespace platform
