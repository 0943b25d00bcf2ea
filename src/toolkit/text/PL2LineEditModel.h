#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace toolkit {

// One line of editable text with its caret and selection, apart from any view: what the text
// field edits when keys, the mouse or its callers change the text. Nothing here draws, scrolls,
// blinks or announces; the field does that around each call.
//
// Positions count characters (code points): 0 lies before the first, the text's length after
// the last. The selection runs from the caret towards the end of the text. The caret and the
// ends of the selection lie only between characters as people see them
// (platform::TextLine): nothing parts a letter from its marks, an emoji from its modifiers and
// joined parts, or CR from LF. Every operation that sets them puts the caret at the start of a
// character it would split and grows the selection over the whole of one; the steps left and
// right and the deletions go over whole characters. Replacing the whole text keeps the caret
// and the selection as they were stored, so they may lie beyond the end of a shorter text or
// inside a character; Caret and Count, and every edit, take them cut to the text and to whole
// characters.
class PL2LineEditModel {
public:
    const std::string& text() const { return mText; }
    // Replaces the text; the caret and the selection stay as stored.
    void text(std::string value);
    // The text's length in characters.
    int64_t Length() const;
    // Where the text's characters begin, then its length; valid until the text changes.
    const std::vector<int64_t>& Boundaries() const;

    // The caret and the selection's length as stored.
    int64_t selStart() const { return mCursor; }
    int64_t selLength() const { return mSelectionCount; }
    // The caret and the selection's length cut to the text and to whole characters.
    int64_t Caret() const;
    int64_t Count() const;
    // Moves the caret to value held within the text, at the start of the character value lies
    // in; the selection keeps its length. True when the stored caret changed.
    bool selStart(int64_t value);
    // The selection's new length, held within the text after the stored caret and grown to the
    // end of the character it ends in. True when the stored length changed.
    bool selLength(int64_t value);
    // Stores the caret and the selection's length as given, uncut.
    void Select(int64_t start, int64_t length);
    // Selects from start to end, the caret at the start of the character start lies in and the
    // selection over the whole character end lies in.
    void SelectWhole(int64_t start, int64_t end);
    // Everything selected, the caret at 0.
    void selectAll();
    // Stores the cut caret and selection.
    void ClampSelection();

    // The selected characters; "" when nothing is selected.
    std::string SelText() const;
    // Replaces the selection with value (or inserts it at the caret) and puts the caret after
    // it, and after the whole character it joins when it joins the one after it.
    void ReplaceSelection(const std::string& value);
    // Backspace: removes the selection, else the whole character before the caret. True when
    // something was removed.
    bool DeleteBackward();
    // Delete: removes the selection, else the whole character after the caret. True when the
    // text changed.
    bool DeleteForward();

    // One whole character right or left of the cut caret, within the text; the selection stays.
    void incrementCursor();
    void decrementCursor();
    // One more whole character selected, never past the end.
    void incrementSelectionCount();
    // The arrow keys Left, Right, Up and Down, the last two going to the start and the end of
    // the text. Without extend each steps there or, under a selection, drops it, the moves to
    // the right leaving the caret at its end; with extend (Shift) each grows the selection that
    // way instead.
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void MoveToStart(bool extend);
    void MoveToEnd(bool extend);

    // The space-separated word that ends after pos becomes the selection; false when none does.
    bool selectWordAtPosition(int64_t pos);
    // The start and length of the range of whole words (letters, digits, "_") around the
    // positions from and to, the character before from always included.
    std::pair<int64_t, int64_t> WordRange(int64_t from, int64_t to) const;

private:
    std::string mText;
    // Boundaries of mText, found once a text: every caret read and edit asks for them, and
    // finding them walks the whole text.
    mutable std::optional<std::vector<int64_t>> mBoundaries;
    int64_t mCursor = 0;
    int64_t mSelectionCount = 0;
};

}  // namespace toolkit
