#include "platform/desktop/TextLayoutQt.h"

#include <QTextLine>
#include <algorithm>

#include "platform/desktop/Utf16Text.h"
#include "platform/values/Text.h"

namespace platform {

TextLayoutQt::TextLayoutQt(std::string_view text, const QFont& font, const QPaintDevice& device)
    : mFont(font), mLayout(QString(), font, &device) {
    if (Text::EndOfASCII(text, 0) == text.size()) {
        mLayout.setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    } else {
        const Utf16Text utf16(text);
        mLayout.setText(utf16.String());
        mOffsets = utf16.Offsets();
        mIndexes = utf16.Indexes();
    }
    mLayout.setCacheEnabled(true);
    const QTextLine line = Utf16Text::LayOutOneLine(mLayout);
    // The advance, as text is measured, not the ink that a last glyph may draw beyond it.
    mWidth = line.horizontalAdvance();
    mAscent = line.ascent();
}

int TextLayoutQt::Index(size_t offset) const {
    if (mOffsets.empty()) {
        return static_cast<int>(offset);
    }
    const auto found = std::lower_bound(mOffsets.begin(), mOffsets.end(), offset);
    return static_cast<int>(mIndexes[static_cast<size_t>(found - mOffsets.begin())]);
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
