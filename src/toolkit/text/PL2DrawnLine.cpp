/*
 * Measures and maps one shaped line: the constructor hands the text to platform::TextLine and
 * fixes the two end-of-text caret edges, then each query converts between logical character
 * numbers, drawn places left to right and pixel x, rounding each measurement up. Carets go through
 * CaretEdge, BetweenEdge and the ends PlaceEnds picks, which PositionAt inverts; hit tests go
 * through EdgeAt and Reaches; selection highlights go through Spans.
 */
#include "toolkit/text/PL2DrawnLine.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/TextLayout.h"
#include "platform/values/ValueConversion.h"
#include "toolkit/drawing/PL2Graphics.h"
#include "toolkit/geometry/PL2Arithmetic.h"

namespace toolkit {

namespace {

// Places are whole pixels, rounded up as the drawing context rounds widths.
int64_t RoundedUp(double value) {
    return platform::ValueConversion::DoubleToInteger(std::ceil(value));
}

}  // namespace

// Members initialise in declaration order, so mLine reads font before mFont takes it, and mWidth
// measures the line mLine already holds.
PL2DrawnLine::PL2DrawnLine(std::string shown, std::vector<int64_t> boundaries, std::string font,
                           int64_t size)
    : mLine(std::move(shown), std::move(boundaries), font, static_cast<double>(size)),
      mFont(std::move(font)),
      mSize(size),
      mWidth(RoundedUp(mLine.Width())) {
    PlaceEnds();
}

bool PL2DrawnLine::Shows(const std::string& shown, const std::vector<int64_t>& boundaries,
                         const std::string& font, int64_t size) const {
    return size == mSize && font == mFont && shown == mLine.Text() &&
           boundaries == mLine.Boundaries();
}

int64_t PL2DrawnLine::EdgeX(int64_t edge) const {
    // A line without characters has only edge 0, at x 0; edges past the last one read the right
    // side of the last character.
    if (LastEdge() <= 0) {
        return 0;
    }
    return edge <= 0 ? Left(0) : Right(static_cast<size_t>(std::min(edge, LastEdge()) - 1));
}

int64_t PL2DrawnLine::EdgeAt(int64_t x) const {
    // The first character whose midpoint x does not pass; midpoints grow left to right, so
    // halving finds it with few measurements of a long line.
    int64_t low = 0;
    // The answer stays within [low, high]. With characters over 0-10, 10-20 and 20-30 and x 16,
    // middle 1 tests the second character: 16 passes its midpoint 15, so low becomes 2. Middle 2
    // tests the third character: 16 does not pass 25, so the result is edge 2.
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

bool PL2DrawnLine::Reaches(int64_t x, int64_t edge) const {
    if (edge <= 0) {
        return true;
    }
    if (edge > LastEdge()) {
        return false;
    }
    const auto left = static_cast<double>(Left(static_cast<size_t>(edge - 1)));
    const auto right = static_cast<double>(Right(static_cast<size_t>(edge - 1)));
    // The test is strictly past the midpoint: with sides 10 and 20, x 15 stays on the left edge
    // and x 16 goes to the right one.
    return static_cast<double>(x) > right - (right - left) / 2.0;
}

int64_t PL2DrawnLine::CaretEdge(int64_t p) const {
    const size_t after = Character(p);
    // A p that is not itself a boundary falls inside a character or outside the text.
    if (after >= mLine.Boundaries().size() || Start(after) != p) {
        return 0;
    }
    if (after == 0) {
        return mStartEdge;
    }
    if (after == static_cast<size_t>(LastEdge())) {
        return mEndEdge;
    }
    return BetweenEdge(after);
}

int64_t PL2DrawnLine::PositionAt(int64_t edge) const {
    if (LastEdge() <= 0 || edge == mStartEdge) {
        return 0;
    }
    if (edge == mEndEdge) {
        return mLine.Boundaries().back();
    }
    // The caret can come from the character on either side of the edge: a left-to-right
    // character's right side is its end but a right-to-left one's is its start, and its left side
    // is the reverse.
    std::vector<int64_t> candidates;
    if (edge > 0 && edge <= LastEdge()) {
        const size_t left = mLine.Logical(static_cast<size_t>(edge - 1));
        candidates.push_back(RightToLeft(left) ? Start(left) : End(left));
    }
    if (edge >= 0 && edge < LastEdge()) {
        const size_t right = mLine.Logical(static_cast<size_t>(edge));
        candidates.push_back(RightToLeft(right) ? End(right) : Start(right));
    }
    // The candidate whose own caret maps back to this edge wins; when none does, the first one
    // found is used.
    for (const int64_t candidate : candidates) {
        if (CaretEdge(candidate) == edge) {
            return candidate;
        }
    }
    return candidates.empty() ? 0 : candidates.front();
}

std::vector<std::pair<int64_t, int64_t>> PL2DrawnLine::Spans(int64_t from, int64_t to) const {
    std::vector<std::pair<size_t, size_t>> drawn;
    // Walks the characters in logical order and gathers their drawn places into runs of
    // neighbours, which grow rightwards through left-to-right text and leftwards through
    // right-to-left text.
    for (size_t k = Character(from); k < static_cast<size_t>(LastEdge()) && End(k) <= to; ++k) {
        const size_t d = mLine.Drawn(k);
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
    for (const platform::TextLine::ShapedRun& run : mLine.Runs()) {
        // Saturated sums keep a far-off x from overflowing; a run starting at or past g's width
        // ends the walk, and a run ending at or left of 0 is skipped.
        const int64_t left = PL2Arithmetic::SaturatedAdd(x, RoundedUp(run.X));
        if (left >= g.Width) {
            break;
        }
        if (PL2Arithmetic::SaturatedAdd(left, RoundedUp(run.Width)) > 0) {
            g.DrawLayout(*run.Layout, left, baseline);
        }
    }
}

int64_t PL2DrawnLine::BetweenEdge(size_t k) const {
    // The caret sits beside the character of lower level, the earlier one on a tie, on the side
    // that comes after it in reading order: right of a left-to-right character, left of a
    // right-to-left one.
    if (mLine.Level(k - 1) <= mLine.Level(k)) {
        return static_cast<int64_t>(mLine.Drawn(k - 1)) + (RightToLeft(k - 1) ? 0 : 1);
    }
    return static_cast<int64_t>(mLine.Drawn(k)) + (RightToLeft(k) ? 1 : 0);
}

void PL2DrawnLine::PlaceEnds() {
    const auto last = static_cast<size_t>(std::max<int64_t>(LastEdge(), 0));
    mStartEdge = 0;
    mEndEdge = static_cast<int64_t>(last);
    if (last == 0 || (mLine.Level(0) == 0 && mLine.Level(last - 1) == 0)) {
        return;
    }
    // The positions between characters take one edge each, which leaves two for the ends.
    std::vector<bool> taken(last + 1, false);
    for (size_t k = 1; k < last; ++k) {
        taken[static_cast<size_t>(BetweenEdge(k))] = true;
    }
    std::vector<int64_t> free;
    for (size_t edge = 0; edge <= last; ++edge) {
        if (!taken[edge]) {
            free.push_back(static_cast<int64_t>(edge));
        }
    }
    if (free.size() != 2) {
        return;
    }
    const int64_t first = static_cast<int64_t>(mLine.Drawn(0)) + (RightToLeft(0) ? 1 : 0);
    const int64_t end =
        static_cast<int64_t>(mLine.Drawn(last - 1)) + (RightToLeft(last - 1) ? 0 : 1);
    // The start goes beside the first character and the end beside the last where those edges are
    // free. For a right-to-left line drawn in places 2, 1, 0, the between edges are 2 and 1, the
    // free ones are 0 and 3, and first is 3, so the start takes 3 and the end takes 0.
    const bool swapped = free[1] == first || (free[0] == end && free[0] != first);
    mStartEdge = swapped ? free[1] : free[0];
    mEndEdge = swapped ? free[0] : free[1];
}

size_t PL2DrawnLine::Character(int64_t p) const {
    const std::vector<int64_t>& boundaries = mLine.Boundaries();
    return static_cast<size_t>(std::lower_bound(boundaries.begin(), boundaries.end(), p) -
                               boundaries.begin());
}

int64_t PL2DrawnLine::Left(size_t drawn) const {
    return RoundedUp(mLine.Left(mLine.Logical(drawn)));
}

int64_t PL2DrawnLine::Right(size_t drawn) const {
    return RoundedUp(mLine.Right(mLine.Logical(drawn)));
}

}  // namespace toolkit
