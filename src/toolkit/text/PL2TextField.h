#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/Color.h"
#include "platform/values/Dictionary.h"
#include "toolkit/text/PL2LineEditModel.h"
#include "toolkit/views/PL2View.h"

namespace toolkit {

template <typename Owner>
class PL2ArchiveFields;
template <typename Owner>
class PL2PropertyFields;

class PL2DrawnLine;
class PL2Range;
class PL2Timer;

// The toolkit's single-line text editor. It edits one line of text with a caret and a selection
// (PL2LineEditModel, which keeps the rules of where they may lie and what each edit does), blinks
// its caret every 350 ms while it has the focus in an active window, can mask its text as a
// password, and shows a placeholder while it is empty and unfocused. It owns its blink timer, which
// holds it weakly: releasing or destroying the field stops the blink for good.
//
// Positions, and the whole characters the caret and the selection keep to, are the model's.
// Replacing the whole text (the Text setter, an archive) keeps the caret and the selection as
// they were; everything that reads them (editing, painting, the clipboard) takes them cut to the
// text and to whole characters.
//
// The line is drawn left to right, runs of right-to-left script (Hebrew, Arabic) reversed, and
// line breaks as spaces. Hit testing, the caret and the highlight follow the drawn order: the
// highlight covers exactly the selected characters wherever they stand, and a position where
// such a run meets left-to-right text has its own end of the run.
//
// Announcements on its event handler table, each with the field as the sender and no data:
// 'chgd' after typing, Backspace, Delete, "cut" and "paste"; 'actn' on Return or Enter, which
// first select the whole text; 'canc' on Escape. An unanswered 'actn' or 'canc' leaves the key to
// the default or cancel button near the field. One-character key targets claim single typed
// characters for other objects before any of this. A key typed with Ctrl held is no text: the
// field leaves it unanswered.
//
// By name (performMethod) it runs "copy", "cut", "paste" and "selectAll", through the desktop's
// clipboard ("paste" turns each line break into a space); respondsToMethod says which of them make
// sense now, so the five-item contextual menu (Cut, Copy, Paste, a separator, Select All) enables
// its items by it. The property "text" reads and writes the text.
//
// Subclasses receive KeyDown first thing on every key (true: handled) and LostFocus; the field
// handles the other view events it needs itself.
class PL2TextField : public PL2View {
public:
    static std::shared_ptr<platform::Object> createInstance();

    PL2TextField();
    ~PL2TextField() override;

    // Stored and archived; nothing reads it.
    bool AnnounceChanges = false;
    // Painting draws the frame.
    bool Border = true;
    // Shown in grey while the text is empty and the field has not the focus.
    std::string EmptyMessage;
    // Password mode: the text is drawn and copied as asterisks.
    bool secure = false;

    // Text and selection. Only the operations that say so queue a redraw.
    const std::string& Text() const { return mModel.text(); }
    // Replaces the text and queues a redraw; caret, selection and scroll offset stay. The
    // Boolean has no effect.
    void Text(bool ignored, const std::string& value);
    // The selected characters; "" when nothing is selected.
    std::string SelText() const;
    // Replaces the selection with value (or inserts it at the caret), puts the caret after it,
    // scrolls it into view, queues a redraw and, with the focus, restarts the blink.
    void SelText(const std::string& value);
    // The caret and the selection's length as stored: the Text setter and decoding leave them
    // as they were, even beyond a shorter text.
    int64_t selStart() const { return mModel.selStart(); }
    int64_t selLength() const { return mModel.selLength(); }
    // Moves the caret to value held within the text, at the start of the character value lies
    // in; the selection keeps its length.
    void selStart(int64_t value);
    // The selection's new length, held within the text after the caret and grown to the end of
    // the character it ends in.
    void selLength(int64_t value);
    // Everything selected, the caret at 0, the text scrolled back to its start; a redraw.
    void selectAll();
    // What painting draws and measures: the text, or as many asterisks when secure.
    std::string displayText() const;

    // Style. The font setters queue a redraw; the colour setter does not.
    platform::Color textColor() const { return mTextColor; }
    void textColor(platform::Color value) { mTextColor = value; }
    void TextFont(const std::string& name);
    void TextSize(int64_t size);

    // Key targets: typing key (one character, not a space) calls method on target with the field
    // as its one parameter instead of editing. Held weakly; binding a key again replaces it.
    // Invalid bindings are ignored.
    void addKeyTarget(const std::shared_ptr<PL2Object>& target, const std::string& key,
                      const std::string& method);
    // Drops the bindings of target (under any key), the binding of key (unless empty) and every
    // binding whose target has gone.
    void removeKeyTarget(const std::shared_ptr<PL2Object>& target, const std::string& key);

    // The caret position for a point in the field: 0 above it, the end below it, the leftmost
    // drawn position left of the text (0 for left-to-right text), else the position drawn at
    // the nearer edge of the character the point lies on, its midpoint counting to the left.
    int64_t charPosAtXY(int64_t x, int64_t y);
    // The space-separated word that ends after pos becomes the selection; false when none does.
    bool selectWordAtPosition(int64_t pos);
    // The range of whole words (letters, digits, "_") around the positions from and to, the
    // character before from always included; with apply it becomes the selection.
    std::shared_ptr<PL2Range> selectWordRangeFromCharPosition(int64_t from, int64_t to, bool apply);

    // The text's width + 4 by one line's height + 4; the surface is not told.
    void AutoSize() override;

    // Whether a method by name makes sense now: "copy" and "cut" with a selection, "paste"
    // while the clipboard holds text, "selectAll" while not everything is selected. (All four
    // run whenever performMethod is asked; their parameters are not used.)
    bool respondsToMethod(const std::string& name) const override;

    // The view's keys, then "announcechanges", "border", "emptymessage", "mtext", "mtextcolor",
    // "mtextfont", "mtextsize". Reading stores the values straight, with no redraw.
    void encodeWithCoder(PL2Encoder& coder) const override;
    void initWithCoder(PL2Decoder& coder) override;
    std::string typeNameForCoder() const override { return "PL2TextField"; }

protected:
    void Event_Activate() override;
    bool Event_ConstructContextualMenu(platform::MenuItem& base, int64_t x, int64_t y) override;
    void Event_Created() override;
    void Event_Deactivate() override;
    void Event_GotFocus() override;
    void Event_HandleMessage(const std::shared_ptr<PL2Object>& sender,
                             const std::shared_ptr<PL2Message>& message) override;
    bool Event_KeyDown(const std::string& key) override;
    void Event_LostFocus() override;
    bool Event_MouseDown(int64_t x, int64_t y) override;
    void Event_MouseDrag(int64_t x, int64_t y) override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    void Event_MouseMove(int64_t /*x*/, int64_t /*y*/) override {}
    void Event_MouseUp(int64_t x, int64_t y) override;
    bool Event_PaintRect(PL2Graphics& g, const std::shared_ptr<PL2Rect>& area) override;
    bool Event_PropertyCheck(const platform::VariantArray& keys) override;
    bool Event_PropertyGet(const platform::VariantArray& keys,
                           const platform::DictionaryRef& result) override;
    bool Event_PropertySet(const platform::DictionaryRef& values) override;
    // Stops the blink for good.
    void Event_ViewWillRelease() override;

    // "copy", "cut", "paste" and "selectAll".
    const PL2MethodTable& methodTable() const override;

    // One character right or left, within the text; no redraw.
    void incrementCursor();
    void decrementCursor();
    // One more character selected, never past the end; no redraw.
    void incrementSelectionCount();
    // count asterisks.
    static std::string secureStringOfLength(int64_t count);

private:
    // After the selection was replaced: the caret scrolled into view, a redraw and, with the
    // focus, the blink restarted.
    void Replaced();
    // Keeps the caret in view by moving the scroll offset; no redraw.
    void scrollToCursor();
    // The displayed text as drawn, shaped anew only when it, its characters or the font have
    // changed since.
    PL2DrawnLine& Line();
    // The width between the margins, saturated rather than wrapped.
    int64_t Visible() const;
    // The scroll offset that puts a point textWidth into the text one pixel left of the right
    // margin of a field visible wide.
    // Where x lies on the drawn line, saturated as the scroll may be.
    int64_t LineOffset(int64_t x) const;
    static int64_t ScrollPlacingAtRightEdge(int64_t visible, int64_t textWidth);
    // The field's font and size on g.
    void setupGraphicsForStyle(PL2Graphics& g) const;
    // Inverts the blink phase and queues a redraw.
    void ToggleCursorShow();
    bool triggerKeyTarget(const std::string& key);
    // Triggers code on the event handler table with the field as sender and no data.
    bool Announce(int64_t code);
    // Backspace, Delete, the arrows and a typed string.
    bool DeleteBackward();
    bool DeleteForward();
    bool MoveWithArrow(char32_t arrow);
    bool Insert(const std::string& key);
    // The drag's scroll step at the edges, when one is due.
    bool DragScroll(int64_t x);
    void SetBlinking(bool on);
    // The clipboard's share of the selection: the selected text, or asterisks when secure.
    std::string CopiedText() const;
    void Copy();
    void Cut();
    void Paste();

    bool mCursorShow = true;
    std::shared_ptr<PL2Timer> mCursorTimer;
    bool mHasFocus = false;
    int64_t mLeftMargin = 3;
    int64_t mMouseDownPos = 0;
    PL2LineEditModel mModel;
    int64_t mRightMargin = 3;
    // 0 characters, 1 words, 2 the whole text: what a drag extends the selection by.
    int64_t mSelectionMode = 0;
    // What Line answers, for the displayed text, font and size it was made for.
    std::unique_ptr<PL2DrawnLine> mLine;
    platform::Color mTextColor;
    std::string mTextFont = "System";
    int64_t mTextSize = 0;
    // Horizontal scroll offset of the drawn text: 0 or negative.
    int64_t mXScroll = 0;
    // One-character keys to bindings (PL2EventHandler: target, method name).
    platform::DictionaryRef keyTargets;
    // Set while a press gives the field the focus, which then keeps the caret at the press.
    bool lockSelectionOnFocus = false;
    // The archived fields, in archive order: what encodeWithCoder writes and initWithCoder reads.
    static const PL2ArchiveFields<PL2TextField>& ArchiveFields();
    // The keys of its property messages, beyond the view's own: what Event_PropertyCheck,
    // Event_PropertyGet and Event_PropertySet walk.
    static const PL2PropertyFields<PL2TextField>& PropertyFields();
};

}  // namespace toolkit
