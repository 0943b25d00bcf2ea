#include "toolkit/text/PL2DrawnLine.h"

#include <algorithm>
#include <map>

#include "platform/desktop/TextLine.h"
#include "platform/values/Text.h"
#include "toolkit/drawing/PL2Graphics.h"

namespace toolkit {

namespace {

using platform::Text;

// The count characters of s from index on.
std::string Characters(const std::string& s, int64_t index, int64_t count) {
    const size_t from = Text::ByteOffsetOfCharacter(s, index);
    return s.substr(from, Text::ByteOffsetOfCharacter(s, index + count) - from);
}

}  // namespace

// The widths of the prefixes of one string in one font, each measured once, on a measuring
// context and always on the whole prefix, so that a character's place includes the kerning of
// the characters before it.
class PL2DrawnLine::Prefixes {
public:
    Prefixes(std::string text, const std::string& font, int64_t size) : mText(std::move(text)) {
        mGraphics.TextFont(font);
        mGraphics.TextSize(size);
        for (size_t i = 0; i < mText.size();) {
            mEnds.push_back(i);
            Text::NextCodePoint(mText, i);
        }
        mEnds.push_back(mText.size());
    }

    int64_t Count() const { return static_cast<int64_t>(mEnds.size()) - 1; }

    // The width of the first count characters, count held within the text.
    int64_t Width(int64_t count) {
        count = std::clamp<int64_t>(count, 0, Count());
        if (const auto known = mWidths.find(count); known != mWidths.end()) {
            return known->second;
        }
        const int64_t width = mGraphics.StringWidth(mText.substr(0, mEnds[count]));
        mWidths.emplace(count, width);
        return width;
    }

private:
    std::string mText;
    // The byte offset where each prefix ends: mEnds[k] for the first k characters.
    std::vector<size_t> mEnds;
    std::map<int64_t, int64_t> mWidths;
    PL2Graphics mGraphics;
};

PL2DrawnLine::PL2DrawnLine(const std::string& shown, std::vector<int64_t> boundaries,
                           const std::string& font, int64_t size)
    : mBoundaries(std::move(boundaries)) {
    const std::vector<platform::TextLine::Run> runs =
        platform::TextLine::VisualRuns(shown, mBoundaries);
    // Left-to-right text alone draws its characters in their own order: no tables needed.
    const bool reordered = runs.size() > 1 || (runs.size() == 1 && runs[0].RightToLeft);
    if (reordered) {
        mPieceOf.resize(static_cast<size_t>(LastEdge()));
    }
    int64_t x = 0;
    for (const platform::TextLine::Run& run : runs) {
        Piece piece{run.Start, run.RightToLeft, x, 0,
                    std::make_unique<Prefixes>(Characters(shown, run.Start, run.End - run.Start),
                                               font, size)};
        piece.Width = piece.Measure->Width(run.End - run.Start);
        x += piece.Width;
        if (reordered) {
            const size_t first = mLogical.size();
            for (size_t k = Character(run.Start); k < mPieceOf.size() && End(k) <= run.End; ++k) {
                mLogical.push_back(k);
                mPieceOf[k] = mPieces.size();
            }
            if (run.RightToLeft) {
                std::reverse(mLogical.begin() + static_cast<std::ptrdiff_t>(first), mLogical.end());
            }
        }
        mPieces.push_back(std::move(piece));
    }
    if (reordered) {
        mDrawn.resize(mLogical.size());
        for (size_t drawn = 0; drawn < mLogical.size(); ++drawn) {
            mDrawn[mLogical[drawn]] = drawn;
        }
    }
    mWidth = x;
}

PL2DrawnLine::~PL2DrawnLine() = default;

int64_t PL2DrawnLine::EdgeX(int64_t edge) {
    if (LastEdge() <= 0) {
        return 0;
    }
    return edge <= 0 ? Left(0) : Right(static_cast<size_t>(std::min(edge, LastEdge()) - 1));
}

int64_t PL2DrawnLine::EdgeAt(int64_t x) {
    // The first character whose midpoint x does not pass; midpoints grow left to right, so
    // halving finds it with few measurements of a long line.
    int64_t low = 0;
    int64_t high = LastEdge();
    while (low < high) {
        const int64_t middle = low + (high - low) / 2;
        if (Reaches(x, middle + 1)) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

bool PL2DrawnLine::Reaches(int64_t x, int64_t edge) {
    if (edge <= 0) {
        return true;
    }
    if (edge > LastEdge()) {
        return false;
    }
    const auto left = static_cast<double>(Left(static_cast<size_t>(edge - 1)));
    const auto right = static_cast<double>(Right(static_cast<size_t>(edge - 1)));
    return static_cast<double>(x) > right - (right - left) / 2.0;
}

int64_t PL2DrawnLine::CaretEdge(int64_t p) const {
    const size_t after = Character(p);
    if (after >= mBoundaries.size() || mBoundaries[after] != p) {
        return 0;
    }
    const bool hasAfter = after < static_cast<size_t>(LastEdge());
    if (after > 0 && !(RightToLeft(after - 1) && hasAfter && !RightToLeft(after))) {
        return static_cast<int64_t>(Drawn(after - 1)) + (RightToLeft(after - 1) ? 0 : 1);
    }
    if (hasAfter) {
        return static_cast<int64_t>(Drawn(after)) + (RightToLeft(after) ? 1 : 0);
    }
    return 0;
}

int64_t PL2DrawnLine::PositionAt(int64_t edge) const {
    std::vector<int64_t> candidates;
    if (edge > 0 && edge <= LastEdge()) {
        const size_t left = Logical(static_cast<size_t>(edge - 1));
        candidates.push_back(RightToLeft(left) ? mBoundaries[left] : End(left));
    }
    if (edge >= 0 && edge < LastEdge()) {
        const size_t right = Logical(static_cast<size_t>(edge));
        candidates.push_back(RightToLeft(right) ? End(right) : mBoundaries[right]);
    }
    for (const int64_t candidate : candidates) {
        if (CaretEdge(candidate) == edge) {
            return candidate;
        }
    }
    return candidates.empty() ? 0 : candidates.front();
}

std::vector<std::pair<int64_t, int64_t>> PL2DrawnLine::Spans(int64_t from, int64_t to) {
    std::vector<std::pair<size_t, size_t>> drawn;
    for (size_t k = Character(from); k < static_cast<size_t>(LastEdge()) && End(k) <= to; ++k) {
        const size_t d = Drawn(k);
        if (!drawn.empty() && drawn.back().second + 1 == d) {
            drawn.back().second = d;
        } else if (!drawn.empty() && drawn.back().first == d + 1) {
            drawn.back().first = d;
        } else {
            drawn.emplace_back(d, d);
        }
    }
    std::sort(drawn.begin(), drawn.end());
    std::vector<std::pair<int64_t, int64_t>> spans;
    for (const auto& [first, last] : drawn) {
        const int64_t left = Left(first);
        const int64_t right = Right(last);
        if (!spans.empty() && spans.back().second == left) {
            spans.back().second = right;
        } else {
            spans.emplace_back(left, right);
        }
    }
    return spans;
}

size_t PL2DrawnLine::Character(int64_t p) const {
    return static_cast<size_t>(std::lower_bound(mBoundaries.begin(), mBoundaries.end(), p) -
                               mBoundaries.begin());
}

const PL2DrawnLine::Piece& PL2DrawnLine::PieceOf(size_t logical) const {
    return mPieces[mPieceOf.empty() ? 0 : mPieceOf[logical]];
}

int64_t PL2DrawnLine::Left(size_t drawn) {
    const size_t k = Logical(drawn);
    const Piece& piece = PieceOf(k);
    return piece.RightToLeft ? piece.X + piece.Width - piece.Measure->Width(End(k) - piece.Start)
                             : piece.X + piece.Measure->Width(mBoundaries[k] - piece.Start);
}

int64_t PL2DrawnLine::Right(size_t drawn) {
    const size_t k = Logical(drawn);
    const Piece& piece = PieceOf(k);
    return piece.RightToLeft
               ? piece.X + piece.Width - piece.Measure->Width(mBoundaries[k] - piece.Start)
               : piece.X + piece.Measure->Width(End(k) - piece.Start);
}

}  // namespace toolkit
