#include "platform/desktop/TextField.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/desktop/ControlQt.h"
#include "platform/desktop/MaskedCharacters.h"
#include "platform/runtime/EventBoundary.h"
#include "platform/values/Text.h"

namespace platform {

namespace {

class TextFieldQt : public ControlWidget<QLineEdit> {
public:
    TextFieldQt() {
        // A press focuses the field only once MouseDown has let it through.
        setFocusPolicy(Qt::TabFocus);
        QObject::connect(this, &QLineEdit::textChanged, this, [this] {
            if (auto* field = static_cast<TextField*>(Owner())) {
                EventBoundary::Run([field] { field->Event_TextChange(); });
            }
        });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (auto* field = static_cast<TextField*>(Owner())) {
            ControlQt::NoteInput(*event, event->button() == Qt::RightButton);
            const QPoint point = event->position().toPoint();
            if (EventBoundary::Answer<bool>(
                    [&] { return field->Event_MouseDown(point.x(), point.y()); }, false)) {
                event->accept();
                return;
            }
        }
        if (Owner() == nullptr || Owner()->AcceptFocus()) {
            setFocus(Qt::MouseFocusReason);
        }
        ControlWidget<QLineEdit>::mousePressEvent(event);
    }

    // A masked field has no undo: what the editor would undo or redo is its stand-ins, which
    // tell nothing of the characters, nor where they were once the caret has moved.
    void keyPressEvent(QKeyEvent* event) override {
        if (echoMode() != QLineEdit::Normal &&
            (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))) {
            RaiseKeyDown(*event);
            event->accept();
            return;
        }
        ControlWidget<QLineEdit>::keyPressEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* menu = createStandardContextMenu();
        if (menu == nullptr) {
            return;
        }
        if (echoMode() != QLineEdit::Normal) {
            for (QAction* action : menu->actions()) {
                if (action->objectName() == "edit-undo" || action->objectName() == "edit-redo") {
                    action->setEnabled(false);
                }
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }
};

// Where what went in lies after an editor's change, in the editor's units: every change leaves
// the caret where what went in ends, so what follows the caret is what followed the change; what
// went in begins where the selection began (the caret, with nothing selected), or at the caret
// when the change only took out what lay before it (Backspace).
struct WentIn {
    qsizetype From;
    qsizetype To;
};

WentIn WentInOf(qsizetype sizeBefore, qsizetype size, qsizetype editStart, qsizetype caret) {
    const qsizetype caretAt = std::clamp<qsizetype>(caret, 0, size);
    const qsizetype after = std::min(size - caretAt, sizeBefore);
    const qsizetype to = size - after;
    return {std::min({std::max<qsizetype>(editStart, 0), caretAt, sizeBefore - after}), to};
}

// Keeps of what went in (typed or pasted) as many whole characters, as the eye sees them, as
// fit: the text before and after it stays, and no flag, family emoji or accented letter is cut
// in two, also when typed one part at a time. Where it refused something, the field is full:
// what is typed on at that place is refused too, so a word never goes in with letters missing.
class ByteLimit {
public:
    ByteLimit(size_t bytes, std::string text) : mBytes(bytes), mAccepted(std::move(text)) {}

    size_t Bytes() const { return mBytes; }

    // Takes the text after a change that put text[start, caret) in (bytes) and kept the rest;
    // true when it kept less, caret then at the end of what it kept.
    bool Apply(std::string& text, size_t start, size_t& caret) {
        if (text == mAccepted) {
            return false;
        }
        if (TypesOnWhereRefused(text, start, caret)) {
            text = mAccepted;
            caret = mRefusedAt;
            return true;
        }
        if (text.size() > mBytes) {
            text = Fit(text, start, caret);
            mRefusedAt = caret;
            mAccepted = text;
            return true;
        }
        mRefusedAt = std::string::npos;
        mAccepted = text;
        return false;
    }

    // Whether the text is what was kept of the last insertion that did not fit.
    bool Refused() const { return mRefusedAt != std::string::npos; }

private:
    // Whether the change only put something in where the last refusal was.
    bool TypesOnWhereRefused(const std::string& text, size_t start, size_t caret) const {
        return start == mRefusedAt && caret > start &&
               text.size() - (caret - start) == mAccepted.size();
    }

    static bool IsContinuation(const std::string& text, size_t i) {
        return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    }

    // Keeps what lies before start and after caret; caret becomes the end of what is kept of
    // what went in.
    std::string Fit(const std::string& text, size_t start, size_t& caret) const {
        // A character that what went in completes (the second half of a flag, an accent) is
        // kept or dropped whole, with the part of it that was there before.
        const size_t before = Text::CharacterBoundaryAtOrBefore(text, start);
        size_t insertionEnd = std::min(caret, text.size());
        while (IsContinuation(text, insertionEnd)) {
            ++insertionEnd;
        }
        const size_t after = text.size() - insertionEnd;
        if (before + after > mBytes) {
            // The text was too long already (set from code): cut it as a whole.
            std::string cut = Text::CutToBytes(text, mBytes);
            caret = cut.size();
            return cut;
        }
        caret = std::max(before, Text::CharacterBoundaryAtOrBefore(
                                     text, std::min(insertionEnd, mBytes - after)));
        return text.substr(0, caret) + text.substr(insertionEnd);
    }

    size_t mBytes;
    // The text as it was after the last change.
    std::string mAccepted;
    // Where the last insertion was cut, while the text has not changed otherwise since.
    size_t mRefusedAt = std::string::npos;
};

// What the field's editor takes of each change, typed, pasted, dropped or set by code: no more
// than the byte limit, and in a masked field the stand-ins of MaskedCharacters for what went in.
// It knows a change by where it was made, never by what the editor holds: it follows the
// editor's selection, which each change begins with.
class FieldInput : public QValidator {
public:
    FieldInput(QLineEdit* edit, const std::string& text, int bytes, bool masked)
        : QValidator(edit), mMasked(masked) {
        if (bytes > 0) {
            mLimit.emplace(static_cast<size_t>(bytes), text);
        }
        mHeld = masked ? mMask.Hold(text) : QString::fromStdString(text);
        const auto follow = [this, edit] {
            mEditStart = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        };
        follow();
        QObject::connect(edit, &QLineEdit::selectionChanged, this, follow);
        QObject::connect(edit, &QLineEdit::cursorPositionChanged, this, follow);
    }

    State validate(QString& input, int& pos) const override {
        // What the editor is given, by code or by the last change, is no change of its own.
        const bool given = mGiving || (std::exchange(mGivenBack, false) && input == mHeld);
        if (given) {
            return Acceptable;
        }
        const WentIn wentIn = WentInOf(mHeld.size(), input.size(), mEditStart, pos);
        size_t start = 0;
        size_t caret = 0;
        std::string text;
        if (mMasked) {
            text = mMask.Edited(input, wentIn.From, wentIn.To, start, caret);
        } else {
            text = input.toStdString();
            start = input.left(wentIn.From).toStdString().size();
            caret = input.left(wentIn.To).toStdString().size();
        }
        const bool cut = mLimit && mLimit->Apply(text, start, caret);
        const QString edited = input;
        if (mMasked) {
            input = mMask.Hold(text);
            pos = static_cast<int>(mMask.StandInsBefore(caret));
        } else if (cut) {
            input = QString::fromStdString(text);
            pos = static_cast<int>(QString::fromStdString(text.substr(0, caret)).size());
        }
        // The editor takes what differs from what it made, validating it once more.
        mGivenBack = input != edited;
        mHeld = input;
        mEditStart = pos;
        return Acceptable;
    }

    // What the editor is to hold for text set by code, which replaces the whole text.
    QString Set(std::string text) {
        size_t caret = text.size();
        if (mLimit) {
            mLimit.emplace(mLimit->Bytes(), std::string());
            mLimit->Apply(text, 0, caret);
        }
        mHeld = mMasked ? mMask.Hold(text) : QString::fromStdString(text);
        return mHeld;
    }

    // Hands the editor what Set answered.
    void Give(QLineEdit& edit) {
        mGiving = true;
        edit.setText(mHeld);
        mGiving = false;
    }

    // What the editor is to hold now.
    const QString& Held() const { return mHeld; }
    bool Masked() const { return mMasked; }
    bool Refused() const { return mLimit && mLimit->Refused(); }
    const MaskedCharacters& Mask() const { return mMask; }

private:
    bool mMasked;
    mutable std::optional<ByteLimit> mLimit;
    mutable MaskedCharacters mMask;
    // What the editor held after the last change.
    mutable QString mHeld;
    // Where the next change begins: the start of the editor's selection, else its caret.
    mutable qsizetype mEditStart = 0;
    bool mGiving = false;
    mutable bool mGivenBack = false;
};

QLineEdit* Widget(const TextField& field) {
    return static_cast<QLineEdit*>(ControlQt::WidgetOf(field));
}

FieldInput* InputOf(const QLineEdit* edit) {
    return dynamic_cast<FieldInput*>(const_cast<QValidator*>(edit->validator()));
}

// The characters of a masked field; nullptr for a field that shows its text.
const MaskedCharacters* MaskOf(const QLineEdit* edit) {
    const FieldInput* input = InputOf(edit);
    return input != nullptr && input->Masked() ? &input->Mask() : nullptr;
}

std::string TextOf(const QLineEdit* edit) {
    const MaskedCharacters* mask = MaskOf(edit);
    return mask != nullptr ? mask->Text() : edit->text().toStdString();
}

// Qt counts UTF-16 units, and a masked field's editor one unit a character as the eye sees it;
// the program counts characters.
int CharactersBefore(const QLineEdit* edit, int units) {
    if (const MaskedCharacters* mask = MaskOf(edit)) {
        return static_cast<int>(Text::CharacterCount(mask->TextOf(0, static_cast<size_t>(units))));
    }
    return static_cast<int>(edit->text().left(units).toUcs4().size());
}

int UnitsBefore(const QLineEdit* edit, int characters) {
    if (const MaskedCharacters* mask = MaskOf(edit)) {
        return static_cast<int>(
            mask->StandInsBefore(Text::ByteOffsetOfCharacter(mask->Text(), characters)));
    }
    const QString text = edit->text();
    int units = 0;
    for (int i = 0; i < characters && units < text.size(); ++i) {
        units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
    }
    return units;
}

// Gives the editor what a field with that limit and mask takes, keeping its text.
void TakeInput(QLineEdit* edit, int bytes, bool masked) {
    const std::string text = TextOf(edit);
    const QValidator* previous = edit->validator();
    auto* input = bytes > 0 || masked ? new FieldInput(edit, text, bytes, masked) : nullptr;
    edit->setValidator(input);
    delete previous;
    if (input == nullptr) {
        if (edit->text() != QString::fromStdString(text)) {
            edit->setText(QString::fromStdString(text));
        }
    } else if (edit->text() != input->Held()) {
        input->Give(*edit);
    }
}

}  // namespace

TextField::TextField() {
    ControlQt::Install(*this, new TextFieldQt());
}

TextField::~TextField() = default;

std::string TextField::Text() const {
    return TextOf(Widget(*this));
}

void TextField::Text(const std::string& text) {
    QLineEdit* edit = Widget(*this);
    FieldInput* input = InputOf(edit);
    if (input == nullptr) {
        edit->setText(QString::fromStdString(text));
        return;
    }
    const std::string before = TextOf(edit);
    // As many characters as before show the same bullets: the editor tells of no change.
    const bool shownChanges = input->Set(text) != edit->text();
    input->Give(*edit);
    if (!shownChanges && TextOf(edit) != before) {
        EventBoundary::Run([this] { Event_TextChange(); });
    }
}

void TextField::Password(bool masked) {
    mPassword = masked;
    QLineEdit* edit = Widget(*this);
    TakeInput(edit, mMaximumBytes, masked);
    edit->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::MaximumCharacters(int count) {
    mMaximumCharacters = count;
    Widget(*this)->setMaxLength(count > 0 ? count : 32767);
}

void TextField::MaximumBytes(int count) {
    mMaximumBytes = count;
    TakeInput(Widget(*this), count, mPassword);
}

bool TextField::KeptLessThanTyped() const {
    const FieldInput* input = InputOf(Widget(*this));
    return input != nullptr && input->Refused();
}

void TextField::ReadOnly(bool readOnly) {
    mReadOnly = readOnly;
    Widget(*this)->setReadOnly(readOnly);
}

void TextField::TextAlign(Alignment alignment) {
    mAlignment = alignment;
    Qt::Alignment qtAlignment = Qt::AlignLeft;
    if (alignment == Alignment::Center) {
        qtAlignment = Qt::AlignHCenter;
    } else if (alignment == Alignment::Right) {
        qtAlignment = Qt::AlignRight;
    }
    Widget(*this)->setAlignment(qtAlignment | Qt::AlignVCenter);
}

int TextField::SelStart() const {
    const QLineEdit* edit = Widget(*this);
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    return CharactersBefore(edit, start);
}

void TextField::SelStart(int start) {
    QLineEdit* edit = Widget(*this);
    edit->setCursorPosition(UnitsBefore(edit, start));
}

int TextField::SelLength() const {
    const QLineEdit* edit = Widget(*this);
    if (!edit->hasSelectedText()) {
        return 0;
    }
    const int start = edit->selectionStart();
    return CharactersBefore(edit, start + static_cast<int>(edit->selectedText().size())) -
           CharactersBefore(edit, start);
}

void TextField::SelLength(int length) {
    QLineEdit* edit = Widget(*this);
    const int start = SelStart();
    const int from = UnitsBefore(edit, start);
    const int to = UnitsBefore(edit, start + std::max(length, 0));
    edit->setSelection(from, to - from);
}

std::string TextField::SelText() const {
    const QLineEdit* edit = Widget(*this);
    if (const MaskedCharacters* mask = MaskOf(edit)) {
        return edit->hasSelectedText()
                   ? mask->TextOf(static_cast<size_t>(edit->selectionStart()),
                                  static_cast<size_t>(edit->selectedText().size()))
                   : std::string();
    }
    return edit->selectedText().toStdString();
}

void TextField::SelectAll() {
    Widget(*this)->selectAll();
}

bool TextField::PerformStandardMenuItem(const std::string& itemName) {
    if (!CanPerformStandardMenuItem(itemName)) {
        return false;
    }
    QLineEdit* field = Widget(*this);
    if (itemName == "EditSelectAll") {
        field->selectAll();
    } else if (itemName == "EditCopy") {
        field->copy();
    } else if (itemName == "EditCut") {
        field->cut();
    } else if (itemName == "EditPaste") {
        field->paste();
    } else if (itemName == "EditClear") {
        field->del();
    } else if (itemName == "EditUndo") {
        field->undo();
    } else {
        field->redo();
    }
    return true;
}

bool TextField::CanPerformStandardMenuItem(const std::string& itemName) const {
    const QLineEdit* field = Widget(*this);
    const bool editable = !mReadOnly && Enabled();
    const bool selection = field->hasSelectedText();
    if (itemName == "EditSelectAll") {
        return true;
    }
    if (itemName == "EditCopy") {
        return selection && !mPassword;
    }
    if (itemName == "EditCut") {
        return selection && !mPassword && editable;
    }
    if (itemName == "EditClear") {
        return selection && editable;
    }
    if (itemName == "EditPaste") {
        return editable && !QGuiApplication::clipboard()->text().isEmpty();
    }
    // A masked field's undo would bring back its stand-ins, not the characters typed.
    if (itemName == "EditUndo") {
        return editable && !mPassword && field->isUndoAvailable();
    }
    if (itemName == "EditRedo") {
        return editable && !mPassword && field->isRedoAvailable();
    }
    return false;
}

bool TextField::KeyPressed(const std::string& key) {
    return Event_KeyDown(key);
}

}  // namespace platform
