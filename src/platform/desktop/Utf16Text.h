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
    // The distance between the tab stops of such a line, counted from its left end.
    static constexpr double kTabStop = 80;

    // text as a run of one direction cut out of a line whose directions are already resolved:
    // every character reads in that direction whatever its own, and the marks that set
    // directions (embeddings, overrides, isolates, their ends) set nothing more, so the run is not
    // judged again without its neighbours. The answer has one unit more, before text's first:
    // text's index i is the answer's i + 1.
    static QString InOneDirection(const QString& text, bool rightToLeft);
    // Whether text, laid out as a paragraph of that direction, reads in it from end to end of
    // itself, so that InOneDirection changes nothing of its order: it holds no mark that sets
    // directions and nothing that reads the other way (in a left-to-right run no right-to-left
    // letter and no Arabic number, in a right-to-left one no left-to-right letter and no number).
    static bool ReadsInOneDirection(const QString& text, bool rightToLeft);

private:
    QString mString;
    std::vector<qsizetype> mIndexes;
    std::vector<size_t> mOffsets;
};

}  // namespace platform
