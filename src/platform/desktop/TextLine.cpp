#include "platform/desktop/TextLine.h"

#include <QGlyphRun>
#include <QString>
#include <QTextLayout>
#include <algorithm>
#include <utility>

#include "platform/desktop/Utf16Text.h"
#include "platform/values/Text.h"

namespace platform {

namespace {

// Whether a character can turn the line's order around: right-to-left letters and the
// controls that embed, override or isolate right to left.
bool TurnsRightToLeft(char32_t c) {
    switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirFSI:
            return true;
        default:
            return false;
    }
}

// One character as drawn: where its first glyph stands and which way its run goes.
struct Drawn {
    int64_t Start = 0;
    int64_t End = 0;
    double X = 0;
    bool RightToLeft = false;
};

}  // namespace

std::vector<int64_t> TextLine::CharacterBoundaries(std::string_view text) {
    // The boundaries as byte offsets, counted again in code points.
    const std::vector<size_t> offsets = Text::CharacterBoundaries(text);
    std::vector<int64_t> boundaries;
    boundaries.reserve(offsets.size());
    int64_t position = 0;
    size_t i = 0;
    for (const size_t offset : offsets) {
        while (i < offset) {
            Text::NextCodePoint(text, i);
            ++position;
        }
        boundaries.push_back(position);
    }
    return boundaries;
}

std::vector<TextLine::Run> TextLine::VisualRuns(std::string_view text,
                                                const std::vector<int64_t>& boundaries) {
    const Utf16Text utf16(text);
    const auto length = static_cast<int64_t>(utf16.Indexes().size()) - 1;
    if (length == 0) {
        return {};
    }
    bool mixed = false;
    for (size_t i = 0; i < text.size() && !mixed;) {
        mixed = TurnsRightToLeft(Text::NextCodePoint(text, i));
    }
    if (!mixed) {
        return {Run{0, length, false}};
    }

    QTextLayout layout(utf16.String());
    const QTextLine line = Utf16Text::LayOutOneLine(layout);

    std::vector<Drawn> characters;
    for (size_t k = 0; k + 1 < boundaries.size(); ++k) {
        const int64_t start = std::clamp<int64_t>(boundaries[k], 0, length);
        const int64_t end = std::clamp<int64_t>(boundaries[k + 1], start, length);
        if (start == end) {
            continue;
        }
        // A character without glyphs of its own stands where the one before it stands.
        Drawn drawn = characters.empty() ? Drawn{} : characters.back();
        drawn.Start = start;
        drawn.End = end;
        bool placed = false;
        const qsizetype from = utf16.Indexes()[static_cast<size_t>(start)];
        const qsizetype to = utf16.Indexes()[static_cast<size_t>(end)];
        for (const QGlyphRun& run :
             line.glyphRuns(static_cast<int>(from), static_cast<int>(to - from))) {
            for (const QPointF& position : run.positions()) {
                drawn.X = placed ? std::min(drawn.X, position.x()) : position.x();
                drawn.RightToLeft = run.isRightToLeft();
                placed = true;
            }
        }
        characters.push_back(drawn);
    }
    // Characters that share a glyph (a ligature) stand in their run's order.
    const auto order = [](const Drawn& c) {
        return std::pair(c.X, c.RightToLeft ? -c.Start : c.Start);
    };
    std::sort(characters.begin(), characters.end(),
              [&](const Drawn& a, const Drawn& b) { return order(a) < order(b); });

    // Neighbours on the line that follow each other in their own direction make one run.
    std::vector<Run> runs;
    for (const Drawn& c : characters) {
        if (!runs.empty() && runs.back().RightToLeft == c.RightToLeft &&
            (c.RightToLeft ? c.End == runs.back().Start : c.Start == runs.back().End)) {
            if (c.RightToLeft) {
                runs.back().Start = c.Start;
            } else {
                runs.back().End = c.End;
            }
        } else {
            runs.push_back(Run{c.Start, c.End, c.RightToLeft});
        }
    }
    return runs;
}

}  // namespace platform
