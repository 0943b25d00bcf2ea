#pragma once

#include <QString>
#include <QTextLayout>
#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

// UTF-8 text as Qt's text layouts take it: UTF-16, each malformed byte a U+FFFD as Text reads it,
// with where each character starts in both.
class Utf16Text {
public:
    explicit Utf16Text(std::string_view text);

    const QString& String() const { return mString; }
    // The UTF-16 index at which each character starts, and the end: one more than the characters.
    const std::vector<qsizetype>& Indexes() const { return mIndexes; }
    // The UTF-8 byte offset of the same places.
    const std::vector<size_t>& Offsets() const { return mOffsets; }

    // Lays out layout's text as one line that never wraps, starting at x = 0: a paragraph that runs
    // from left to right whatever its first letter, as painting draws a line, or with rightToLeft
    // one that runs from right to left, as a run of right-to-left script inside such a line reads.
    static QTextLine LayOutOneLine(QTextLayout& layout, bool rightToLeft = false);

private:
    QString mString;
    std::vector<qsizetype> mIndexes;
    std::vector<size_t> mOffsets;
};

}  // namespace platform
