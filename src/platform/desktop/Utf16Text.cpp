#include "platform/desktop/Utf16Text.h"

#include <QTextOption>
#include <limits>

#include "platform/values/Text.h"

namespace platform {

namespace {

// The marks of embeddings, overrides and isolates, and their ends.
bool SetsDirections(QChar::Direction direction) {
    return direction == QChar::DirLRE || direction == QChar::DirRLE || direction == QChar::DirLRO ||
           direction == QChar::DirRLO || direction == QChar::DirPDF || direction == QChar::DirLRI ||
           direction == QChar::DirRLI || direction == QChar::DirFSI || direction == QChar::DirPDI;
}

}  // namespace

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
    option.setTabStopDistance(kTabStop);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(std::numeric_limits<int>::max() / 2);
    layout.endLayout();
    return line;
}

QString Utf16Text::InOneDirection(const QString& text, bool rightToLeft) {
    constexpr char16_t kLeftToRightOverride = 0x202D;
    constexpr char16_t kRightToLeftOverride = 0x202E;
    // Invisible and of no direction, as the marks it stands for are once their line is resolved;
    // it joins no letters and parts none.
    constexpr char16_t kWordJoiner = 0x2060;
    QString oneWay;
    oneWay.reserve(text.size() + 1);
    oneWay.append(QChar(rightToLeft ? kRightToLeftOverride : kLeftToRightOverride));
    for (const QChar c : text) {
        oneWay.append(SetsDirections(c.direction()) ? QChar(kWordJoiner) : c);
    }
    return oneWay;
}

bool Utf16Text::ReadsInOneDirection(const QString& text, bool rightToLeft) {
    // A surrogate's own direction is that of no character: a pair outside the first plane is
    // read whole.
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        const QChar::Direction direction = QChar::direction(c);
        const bool otherWay = rightToLeft ? direction == QChar::DirL || direction == QChar::DirEN ||
                                                direction == QChar::DirAN
                                          : direction == QChar::DirR || direction == QChar::DirAL ||
                                                direction == QChar::DirAN;
        if (otherWay || SetsDirections(direction)) {
            return false;
        }
    }
    return true;
}

}  // namespace platform
