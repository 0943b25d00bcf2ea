/*
 * Keeps the text, a stored caret and selection length, and a cached list of character boundaries
 * that each read and edit snaps to. Caret and Count cut the stored values when read; edits first
 * store them cut through ClampSelection, then rebuild the text from character-indexed slices.
 * text() drops the cached boundaries so that the next call finds them again, and Down and Up snap
 * a position to the boundary at or before it, or at or after it.
 */
#include "toolkit/text/PL2LineEditModel.h"

#include <algorithm>

#include "platform/desktop/TextLine.h"
#include "platform/values/Text.h"
#include "toolkit/geometry/PL2Arithmetic.h"

namespace toolkit {

namespace {

using platform::Text;

// The first count characters of s.
std::string Leading(const std::string& s, int64_t count) {
    return s.substr(0, Text::ByteOffsetOfCharacter(s, std::max<int64_t>(count, 0)));
}

// The characters of s from index on.
std::string From(const std::string& s, int64_t index) {
    return s.substr(Text::ByteOffsetOfCharacter(s, std::max<int64_t>(index, 0)));
}

// A letter of either case, a digit or "_": what a word-step drag selects whole.
bool IsWordCharacter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           c == U'_';
}

// For each code point of s, whether the character it belongs to (between two boundaries)
// starts with a word character: the marks of a word's letter belong to the word.
std::vector<bool> WordCodePoints(const std::string& s, const std::vector<int64_t>& boundaries) {
    std::vector<bool> word;
    // next is one past the boundary where the current character started. A code point at a
    // boundary decides for itself and the rest of its character follows it: in "a" plus a
    // combining mark, boundaries [0, 2], both code points count as word.
    size_t next = 1;
    bool inWord = false;
    for (size_t i = 0; i < s.size();) {
        const auto position = static_cast<int64_t>(word.size());
        const char32_t c = Text::NextCodePoint(s, i);
        if (position == boundaries[next - 1]) {
            inWord = IsWordCharacter(c);
        }
        word.push_back(inWord);
        if (next < boundaries.size() && position + 1 == boundaries[next]) {
            ++next;
        }
    }
    return word;
}

// The boundary at or before position p, and the one at or after it, of boundaries in order.
int64_t Down(const std::vector<int64_t>& boundaries, int64_t p) {
    const auto after = std::upper_bound(boundaries.begin(), boundaries.end(), p);
    // With boundaries [0, 1, 3, 4], Down of 2 is 1 and Up of 2 is 3; positions below or above all
    // boundaries take the first or the last one.
    return after == boundaries.begin() ? boundaries.front() : *(after - 1);
}

int64_t Up(const std::vector<int64_t>& boundaries, int64_t p) {
    const auto found = std::lower_bound(boundaries.begin(), boundaries.end(), p);
    return found == boundaries.end() ? boundaries.back() : *found;
}

}  // namespace

int64_t PL2LineEditModel::Length() const {
    return Text::CharacterCount(mText);
}

void PL2LineEditModel::text(std::string value) {
    mText = std::move(value);
    mBoundaries.reset();
}

const std::vector<int64_t>& PL2LineEditModel::Boundaries() const {
    if (!mBoundaries) {
        mBoundaries = platform::TextLine::CharacterBoundaries(mText);
    }
    return *mBoundaries;
}

int64_t PL2LineEditModel::Caret() const {
    return Down(Boundaries(), std::clamp<int64_t>(mCursor, 0, Length()));
}

int64_t PL2LineEditModel::Count() const {
    const int64_t caret = Caret();
    // The selection is cut to what lies after the caret, then grown to whole characters. With
    // boundaries [0, 1, 3, 4], caret 2 and length 1, Caret reads 1, and Up of 2 is 3, less 1,
    // giving a count of 2.
    return Up(Boundaries(), caret + std::clamp<int64_t>(mSelectionCount, 0, Length() - caret)) -
           caret;
}

bool PL2LineEditModel::selStart(int64_t value) {
    value = Down(Boundaries(), std::clamp<int64_t>(value, 0, Length()));
    if (value == mCursor) {
        return false;
    }
    mCursor = value;
    return true;
}

bool PL2LineEditModel::selLength(int64_t value) {
    // The saturated sum keeps a huge length from overflowing. A length past the end is cut to what
    // lies after the stored caret; a caret beyond the text makes that negative, and so the length
    // becomes 0.
    if (PL2Arithmetic::SaturatedAdd(mCursor, value) > Length()) {
        value = PL2Arithmetic::SaturatedSubtract(Length(), mCursor);
    }
    value = std::max<int64_t>(value, 0);
    if (value > 0 && mCursor >= 0) {
        value = Up(Boundaries(), mCursor + value) - mCursor;
    }
    if (value == mSelectionCount) {
        return false;
    }
    mSelectionCount = value;
    return true;
}

void PL2LineEditModel::Select(int64_t start, int64_t length) {
    mCursor = start;
    mSelectionCount = length;
}

void PL2LineEditModel::SelectWhole(int64_t start, int64_t end) {
    const std::vector<int64_t> boundaries = Boundaries();
    mCursor = Down(boundaries, std::clamp<int64_t>(start, 0, Length()));
    // end is held at or after the caret, so the length is never negative.
    mSelectionCount = Up(boundaries, std::clamp<int64_t>(end, mCursor, Length())) - mCursor;
}

void PL2LineEditModel::selectAll() {
    mSelectionCount = Length();
    mCursor = 0;
}

void PL2LineEditModel::ClampSelection() {
    const int64_t caret = Caret();
    // Both are read before the caret is stored, since Count measures from Caret, which reads
    // mCursor.
    const int64_t count = Count();
    mCursor = caret;
    mSelectionCount = count;
}

std::string PL2LineEditModel::SelText() const {
    return Leading(From(mText, Caret()), Count());
}

void PL2LineEditModel::ReplaceSelection(const std::string& value) {
    // Clamping first lets the slices below cut on whole characters.
    ClampSelection();
    text(Leading(mText, mCursor) + value + From(mText, mCursor + mSelectionCount));
    mSelectionCount = 0;
    // What went in can join the character after it (a mark, the second half of a flag): the
    // caret goes after the whole of that.
    mCursor = Up(Boundaries(), std::min(mCursor + Text::CharacterCount(value), Length()));
}

bool PL2LineEditModel::DeleteBackward() {
    ClampSelection();
    if (mSelectionCount > 0) {
        ReplaceSelection("");
        return true;
    }
    if (mCursor == 0) {
        return false;
    }
    const int64_t end = mCursor;
    // decrementCursor reads the boundaries of the unchanged text, so the cut spans the whole
    // character before the caret.
    decrementCursor();
    text(Leading(mText, mCursor) + From(mText, end));
    return true;
}

bool PL2LineEditModel::DeleteForward() {
    ClampSelection();
    const std::string before = mText;
    if (mSelectionCount > 0) {
        ReplaceSelection("");
    } else {
        // At the end, Up answers the length itself, so nothing is cut and the comparison below
        // reports false.
        text(Leading(mText, mCursor) + From(mText, Up(Boundaries(), mCursor + 1)));
    }
    return mText != before;
}

void PL2LineEditModel::incrementCursor() {
    mCursor = Up(Boundaries(), Caret() + 1);
}

void PL2LineEditModel::decrementCursor() {
    // At 0, Down of -1 answers the first boundary, so the caret stays put; incrementCursor
    // likewise stays at the end.
    mCursor = Down(Boundaries(), Caret() - 1);
}

void PL2LineEditModel::incrementSelectionCount() {
    const int64_t caret = Caret();
    mSelectionCount = Up(Boundaries(), caret + Count() + 1) - caret;
}

void PL2LineEditModel::MoveLeft(bool extend) {
    ClampSelection();
    if (extend) {
        // The selection's end stays put while the caret steps left, so the selection grows
        // leftwards.
        const int64_t end = mCursor + mSelectionCount;
        decrementCursor();
        mSelectionCount = end - mCursor;
    } else if (mSelectionCount > 0) {
        mSelectionCount = 0;
    } else {
        decrementCursor();
    }
}

void PL2LineEditModel::MoveRight(bool extend) {
    ClampSelection();
    if (extend) {
        incrementSelectionCount();
    } else if (mSelectionCount > 0) {
        mCursor += mSelectionCount;
        mSelectionCount = 0;
    } else {
        incrementCursor();
    }
}

void PL2LineEditModel::MoveToStart(bool extend) {
    ClampSelection();
    if (extend) {
        mSelectionCount = mCursor;
        mCursor = 0;
    } else if (mSelectionCount > 0) {
        mSelectionCount = 0;
    } else {
        mCursor = 0;
    }
}

void PL2LineEditModel::MoveToEnd(bool extend) {
    ClampSelection();
    if (extend) {
        mSelectionCount = Length() - mCursor;
    } else if (mSelectionCount > 0) {
        mCursor += mSelectionCount;
        mSelectionCount = 0;
    } else {
        mCursor = Length();
    }
}

bool PL2LineEditModel::selectWordAtPosition(int64_t pos) {
    int64_t start = 0;
    for (const std::string_view word : Text::Split(mText, ' ')) {
        const int64_t length = Text::CharacterCount(word);
        // Each word is taken to be followed by one space, hence length + 1 below. In "ab cd" with
        // pos 2, "ab" ends at 2, not past it, so "cd" from 3 to 5 is selected.
        if (start + length > pos) {
            SelectWhole(start, start + length);
            return true;
        }
        start += length + 1;
    }
    return false;
}

std::pair<int64_t, int64_t> PL2LineEditModel::WordRange(int64_t from, int64_t to) const {
    const std::vector<int64_t> boundaries = Boundaries();
    const std::vector<bool> word = WordCodePoints(mText, boundaries);
    const auto length = static_cast<int64_t>(word.size());
    // The character just before from always belongs to the range.
    int64_t start = 0;
    // Starting at from - 2 leaves code point from - 1 untested. In "ab cd" with from 4, code point
    // 2 is the space, so start is 3.
    for (int64_t i = std::clamp<int64_t>(from, 0, length) - 2; i >= 0; --i) {
        if (!word[static_cast<size_t>(i)]) {
            start = i + 1;
            break;
        }
    }
    // end is at least 1 and then runs over the rest of the word: with to 4 it passes "d" and stops
    // at 5.
    int64_t end = std::clamp<int64_t>(to, 1, std::max<int64_t>(length, 1));
    while (end < length && word[static_cast<size_t>(end)]) {
        ++end;
    }
    start = Down(boundaries, std::clamp<int64_t>(start, 0, length));
    end = Up(boundaries, std::min(end, length));
    return {start, end - start};
}

}  // namespace toolkit
