#include "toolkit/text/PL2DrawnLine.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/TextLayout.h"
#include "platform/desktop/TextLine.h"
#include "platform/values/Text.h"
#include "platform/values/ValueConversion.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2Arithmetic.h"

namespace toolkit {

namespace {

using platform::Text;

// Places are whole pixels, rounded up as the drawing context rounds widths.
int64_t RoundedUp(double value) {
    return platform::ValueConversion::DoubleToInteger(std::ceil(value));
}

}  // namespace

PL2DrawnLine::PL2DrawnLine(std::string shown, std::vector<int64_t> boundaries, std::string font,
                           int64_t size)
    : mShown(std::move(shown)),
      mFont(std::move(font)),
      mSize(size),
      mBoundaries(std::move(boundaries)) {
    if (Text::EndOfASCII(mShown, 0) != mShown.size()) {
        for (size_t i = 0; i < mShown.size();) {
            mOffsets.push_back(i);
            Text::NextCodePoint(mShown, i);
        }
        mOffsets.push_back(mShown.size());
    }
    const std::vector<platform::TextLine::Run> runs =
        platform::TextLine::VisualRuns(mShown, mBoundaries);
    // Left-to-right text alone draws its characters in their own order: no tables needed.
    const bool reordered = runs.size() > 1 || (runs.size() == 1 && runs[0].RightToLeft);
    if (reordered) {
        mPieceOf.resize(static_cast<size_t>(LastEdge()));
    }
    int64_t x = 0;
    for (const platform::TextLine::Run& run : runs) {
        const size_t from = Offset(run.Start);
        auto layout = std::make_unique<platform::TextLayout>(
            mShown.substr(from, Offset(run.End) - from), mFont, static_cast<double>(mSize));
        const int64_t width = RoundedUp(layout->Width());
        Piece piece{run.Start, run.End, run.RightToLeft, x, width, std::move(layout), {}};
        x = PL2Arithmetic::SaturatedAdd(x, width);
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

bool PL2DrawnLine::Shows(const std::string& shown, const std::vector<int64_t>& boundaries,
                         const std::string& font, int64_t size) const {
    return size == mSize && font == mFont && shown == mShown && boundaries == mBoundaries;
}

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

void PL2DrawnLine::Draw(PL2Graphics& g, int64_t x, int64_t baseline) const {
    for (const Piece& piece : mPieces) {
        g.DrawLayout(*piece.Layout, PL2Arithmetic::SaturatedAdd(x, piece.X), baseline);
    }
}

size_t PL2DrawnLine::Character(int64_t p) const {
    return static_cast<size_t>(std::lower_bound(mBoundaries.begin(), mBoundaries.end(), p) -
                               mBoundaries.begin());
}

const PL2DrawnLine::Piece& PL2DrawnLine::PieceOf(size_t logical) const {
    return mPieces[mPieceOf.empty() ? 0 : mPieceOf[logical]];
}

size_t PL2DrawnLine::Offset(int64_t p) const {
    if (mOffsets.empty()) {
        return static_cast<size_t>(std::clamp<int64_t>(p, 0, static_cast<int64_t>(mShown.size())));
    }
    return mOffsets[static_cast<size_t>(
        std::clamp<int64_t>(p, 0, static_cast<int64_t>(mOffsets.size()) - 1))];
}

int64_t PL2DrawnLine::X(const Piece& piece, int64_t p) const {
    // How far p lies from the edge the run starts at: its left in left-to-right script, its
    // right in right-to-left script. The run's own ends are its ends.
    int64_t fromStart = 0;
    if (p >= piece.End) {
        fromStart = piece.Width;
    } else if (p > piece.Start) {
        const auto known = piece.Measured.find(p);
        if (known != piece.Measured.end()) {
            fromStart = known->second;
        } else {
            const platform::TextLayout& layout = *piece.Layout;
            const double x = layout.X(Offset(p) - Offset(piece.Start));
            fromStart = std::clamp<int64_t>(RoundedUp(piece.RightToLeft ? layout.Width() - x : x),
                                            0, piece.Width);
            piece.Measured.emplace(p, fromStart);
        }
    }
    return piece.RightToLeft ? piece.X + piece.Width - fromStart : piece.X + fromStart;
}

int64_t PL2DrawnLine::Left(size_t drawn) const {
    const size_t k = Logical(drawn);
    const Piece& piece = PieceOf(k);
    return X(piece, piece.RightToLeft ? End(k) : mBoundaries[k]);
}

int64_t PL2DrawnLine::Right(size_t drawn) const {
    const size_t k = Logical(drawn);
    const Piece& piece = PieceOf(k);
    return X(piece, piece.RightToLeft ? mBoundaries[k] : End(k));
}

}  // namespace toolkit
