#include "platform/desktop/TextLine.h"

#include <unicode/ubidi.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/desktop/TextLayout.h"
#include "platform/desktop/Utf16Text.h"
#include "platform/values/Text.h"

namespace platform {

namespace {

struct BidiClose {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

void Check(UErrorCode error) {
    if (U_FAILURE(error)) {
        throw std::runtime_error(
            std::string("The directions of a line of text were not resolved: ") +
            u_errorName(error));
    }
}

// Gives each embedding and override mark the level of the character before it, and each end of
// one the level of the character after it, where the layout of a whole line places these
// invisible marks: an opening mark stands where the stretch it opens begins, outside it, and a
// closing one where the stretch ends. (The algorithm leaves their levels open: they play no part
// in the order of the letters, and so beside a neighbour of the same level they split no run.) At
// the ends of the line they take the line's own level. Isolates are the algorithm's own.
void PlaceEmbeddingMarks(const Utf16Text& utf16, std::vector<UBiDiLevel>& levels) {
    const QString& units = utf16.String();
    const auto direction = [&](size_t k) { return units[utf16.Indexes()[k]].direction(); };
    for (size_t k = 0; k < levels.size(); ++k) {
        const QChar::Direction d = direction(k);
        if (d == QChar::DirLRE || d == QChar::DirRLE || d == QChar::DirLRO || d == QChar::DirRLO) {
            levels[k] = k == 0 ? 0 : levels[k - 1];
        }
    }
    for (size_t k = levels.size(); k-- > 0;) {
        if (direction(k) == QChar::DirPDF) {
            levels[k] = k + 1 == levels.size() ? 0 : levels[k + 1];
        }
    }
}

// The direction level of each code point of a line that runs left to right, resolved over the
// whole line (trailing white space back at the line's own level).
std::vector<UBiDiLevel> Levels(const Utf16Text& utf16) {
    const QString& units = utf16.String();
    if (units.size() > std::numeric_limits<int32_t>::max()) {
        throw std::length_error("A line of text is too long to be laid out.");
    }
    const std::unique_ptr<UBiDi, BidiClose> bidi(ubidi_open());
    if (!bidi) {
        throw std::bad_alloc();
    }
    UErrorCode error = U_ZERO_ERROR;
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(units.constData()),
                  static_cast<int32_t>(units.size()), UBIDI_LTR, nullptr, &error);
    Check(error);
    const UBiDiLevel* levels = ubidi_getLevels(bidi.get(), &error);
    Check(error);
    std::vector<UBiDiLevel> perCodePoint;
    perCodePoint.reserve(utf16.Indexes().size());
    for (const qsizetype index : utf16.Indexes()) {
        if (index < units.size()) {
            perCodePoint.push_back(levels[index]);
        }
    }
    PlaceEmbeddingMarks(utf16, perCodePoint);
    return perCodePoint;
}

// The width of a tab that starts x from the line's left end: to the next tab stop, as the layout
// of the whole line places it. That layout counts in 64ths of a pixel and rounds the stops passed
// to the nearest 64th of one, so a tab that starts less than 1/128 of the stops' distance short
// of a stop passes it and reaches the next.
double TabWidth(double x) {
    constexpr int64_t kUnits = 64;
    constexpr auto kStop = static_cast<int64_t>(Utf16Text::kTabStop) * kUnits;
    const int64_t start = std::llround(std::max(x, 0.0) * kUnits);
    const int64_t passed = (start * kUnits + kStop / 2) / kStop / kUnits;
    return static_cast<double>((passed + 1) * kStop) / kUnits - x;
}

// A line's characters as drawn: character k runs from boundaries[k] to boundaries[k + 1], at the
// level of its first code point. Both tables are empty for a line whose levels are all 0, which
// draws its characters in their own order.
struct Ordered {
    std::vector<UBiDiLevel> Levels;
    // The character at each drawn place, leftmost first.
    std::vector<int32_t> Characters;
    // Whether each character stands in a run of its own (AloneOf).
    std::vector<bool> Alone;
};

// Whether each character, from boundaries[k] to boundaries[k + 1], stands in a run of its own:
// a tab, which reaches the next tab stop from where the line puts it, and a mark that opens or
// closes an isolate, whose inside the layout of the whole line shapes apart from what is around
// it, even at one level.
std::vector<bool> AloneOf(std::string_view text, const std::vector<int64_t>& boundaries) {
    std::vector<bool> alone(boundaries.size() - 1, false);
    size_t k = 0;
    int64_t position = 0;
    for (size_t i = 0; i < text.size() && k < alone.size(); ++position) {
        while (k < alone.size() && boundaries[k] < position) {
            ++k;
        }
        const char32_t c = Text::NextCodePoint(text, i);
        if (k < alone.size() && boundaries[k] == position &&
            (c == U'\t' || (c >= 0x2066 && c <= 0x2069))) {
            alone[k] = true;
        }
    }
    return alone;
}

Ordered Order(std::string_view text, const std::vector<int64_t>& boundaries) {
    if (Text::EndOfASCII(text, 0) == text.size() || boundaries.size() < 2) {
        return {};
    }
    const std::vector<UBiDiLevel> levels = Levels(Utf16Text(text));
    if (levels.empty() || *std::max_element(levels.begin(), levels.end()) == 0) {
        return {};
    }
    Ordered ordered;
    ordered.Levels.reserve(boundaries.size() - 1);
    for (size_t k = 0; k + 1 < boundaries.size(); ++k) {
        const auto first =
            std::clamp<int64_t>(boundaries[k], 0, static_cast<int64_t>(levels.size()) - 1);
        ordered.Levels.push_back(levels[static_cast<size_t>(first)]);
    }
    if (ordered.Levels.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        throw std::length_error("A line of text is too long to be laid out.");
    }
    ordered.Characters.resize(ordered.Levels.size());
    ubidi_reorderVisual(ordered.Levels.data(), static_cast<int32_t>(ordered.Levels.size()),
                        ordered.Characters.data());
    ordered.Alone = AloneOf(text, boundaries);
    return ordered;
}

// The runs of a line drawn in order: neighbours on the line of one level that follow each other
// in their own direction make one run, but a tab or an isolate's mark stands alone. Letters of
// different levels are shaped apart, as the layout of the whole line shapes them: Arabic letters
// on both sides of an embedding's mark do not join, though both read from the right. length is
// the text's in code points.
std::vector<TextLine::Run> RunsOf(const Ordered& ordered, const std::vector<int64_t>& boundaries,
                                  int64_t length) {
    if (length == 0) {
        return {};
    }
    if (ordered.Characters.empty()) {
        return {TextLine::Run{0, length, false}};
    }
    std::vector<TextLine::Run> runs;
    UBiDiLevel runLevel = 0;
    bool afterAlone = false;
    for (const int32_t k : ordered.Characters) {
        const int64_t start = std::clamp<int64_t>(boundaries[static_cast<size_t>(k)], 0, length);
        const int64_t end =
            std::clamp<int64_t>(boundaries[static_cast<size_t>(k) + 1], start, length);
        const UBiDiLevel level = ordered.Levels[static_cast<size_t>(k)];
        const bool rightToLeft = level % 2 == 1;
        if (start == end) {
            continue;
        }
        const bool alone = ordered.Alone[static_cast<size_t>(k)] || afterAlone;
        afterAlone = ordered.Alone[static_cast<size_t>(k)];
        if (!alone && !runs.empty() && runLevel == level &&
            (rightToLeft ? end == runs.back().Start : start == runs.back().End)) {
            if (rightToLeft) {
                runs.back().Start = start;
            } else {
                runs.back().End = end;
            }
        } else {
            runs.push_back(TextLine::Run{start, end, rightToLeft});
            runLevel = level;
        }
    }
    return runs;
}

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
    return RunsOf(Order(text, boundaries), boundaries, Text::CharacterCount(text));
}

TextLine::TextLine(std::string text, std::vector<int64_t> boundaries, const std::string& font,
                   double size)
    : mText(std::move(text)), mBoundaries(std::move(boundaries)) {
    if (Text::EndOfASCII(mText, 0) != mText.size()) {
        for (size_t i = 0; i < mText.size();) {
            mOffsets.push_back(i);
            Text::NextCodePoint(mText, i);
        }
        mOffsets.push_back(mText.size());
    }
    Ordered ordered = Order(mText, mBoundaries);
    const std::vector<Run> runs = RunsOf(ordered, mBoundaries, Text::CharacterCount(mText));
    // Only a line whose levels differ draws its characters in another order than their own.
    const bool reordered = !ordered.Characters.empty();
    if (reordered) {
        mLevels = std::move(ordered.Levels);
        mLogical.assign(ordered.Characters.begin(), ordered.Characters.end());
        mDrawn.resize(mLogical.size());
        for (size_t drawn = 0; drawn < mLogical.size(); ++drawn) {
            mDrawn[mLogical[drawn]] = drawn;
        }
        mRunOf.resize(Characters());
    }
    for (const Run& run : runs) {
        const size_t from = Offset(run.Start);
        std::string stretch = mText.substr(from, Offset(run.End) - from);
        const bool tab = stretch == "\t";
        auto layout = std::make_unique<TextLayout>(
            std::move(stretch), font, size,
            run.RightToLeft ? TextLayout::Reading::RightToLeft : TextLayout::Reading::LeftToRight);
        // A layout's tab stops count from its own start; only the first run starts where the
        // line does.
        const double width = tab ? TabWidth(mWidth) : layout->Width();
        if (reordered) {
            for (size_t k = Character(run.Start); k < mRunOf.size() && mBoundaries[k] < run.End;
                 ++k) {
                mRunOf[k] = mRuns.size();
            }
        }
        mRuns.push_back(ShapedRun{run, mWidth, width, std::move(layout), {}});
        mWidth += width;
    }
}

TextLine::~TextLine() = default;

double TextLine::Left(size_t logical) const {
    const ShapedRun& run = RunOf(logical);
    return X(run, run.Stretch.RightToLeft ? mBoundaries[logical + 1] : mBoundaries[logical]);
}

double TextLine::Right(size_t logical) const {
    const ShapedRun& run = RunOf(logical);
    return X(run, run.Stretch.RightToLeft ? mBoundaries[logical] : mBoundaries[logical + 1]);
}

size_t TextLine::Character(int64_t p) const {
    return static_cast<size_t>(std::lower_bound(mBoundaries.begin(), mBoundaries.end(), p) -
                               mBoundaries.begin());
}

size_t TextLine::Offset(int64_t p) const {
    if (mOffsets.empty()) {
        return static_cast<size_t>(std::clamp<int64_t>(p, 0, static_cast<int64_t>(mText.size())));
    }
    return mOffsets[static_cast<size_t>(
        std::clamp<int64_t>(p, 0, static_cast<int64_t>(mOffsets.size()) - 1))];
}

double TextLine::X(const ShapedRun& run, int64_t p) const {
    // How far p lies from the edge the run starts at: its left in left-to-right script, its right
    // in right-to-left script. The run's own ends are its ends.
    const TextLayout& layout = *run.Layout;
    const double width = run.Width;
    double fromStart = 0;
    if (p >= run.Stretch.End) {
        fromStart = width;
    } else if (p > run.Stretch.Start) {
        const auto known = run.Measured.find(p);
        if (known != run.Measured.end()) {
            fromStart = known->second;
        } else {
            const double x = layout.X(Offset(p) - Offset(run.Stretch.Start));
            fromStart = std::clamp(run.Stretch.RightToLeft ? width - x : x, 0.0, width);
            run.Measured.emplace(p, fromStart);
        }
    }
    return run.Stretch.RightToLeft ? run.X + width - fromStart : run.X + fromStart;
}

}  // namespace platform
