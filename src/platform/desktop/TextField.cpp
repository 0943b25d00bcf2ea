#include "platform/desktop/TextField.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QValidator>
#include <algorithm>
#include <string>

#include "platform/desktop/ControlQt.h"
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
};

// Keeps of what went in (typed or pasted) as many whole characters, as the eye sees them, as
// fit: the text before and after it stays, and no flag, family emoji or accented letter is cut
// in two, also when typed one part at a time. Where it refused something, the field is full:
// what is typed on at that place is refused too, so a word never goes in with letters missing.
class ByteLimit : public QValidator {
public:
    ByteLimit(int bytes, QLineEdit* edit)
        : QValidator(edit),
          mBytes(static_cast<size_t>(bytes)),
          mAccepted(edit->text().toStdString()) {}

    State validate(QString& input, int& pos) const override {
        std::string text = input.toStdString();
        if (text == mAccepted) {
            return Acceptable;
        }
        size_t caret = 0;
        if (TypesOnWhereRefused(text)) {
            text = mAccepted;
            caret = mRefusedAt;
        } else if (text.size() > mBytes) {
            text = Fit(text, caret);
            mRefusedAt = caret;
        } else {
            mRefusedAt = std::string::npos;
            mAccepted = text;
            return Acceptable;
        }
        input = QString::fromStdString(text);
        pos = static_cast<int>(QString::fromStdString(text.substr(0, caret)).size());
        mAccepted = text;
        return Acceptable;
    }

    // Whether the text is what was kept of the last insertion that did not fit.
    bool Refused() const { return mRefusedAt != std::string::npos; }

private:
    // Whether text is the accepted text with something put in where the last refusal was.
    bool TypesOnWhereRefused(const std::string& text) const {
        return mRefusedAt <= mAccepted.size() && text.size() > mAccepted.size() &&
               text.compare(0, mRefusedAt, mAccepted, 0, mRefusedAt) == 0 &&
               text.compare(text.size() - (mAccepted.size() - mRefusedAt), std::string::npos,
                            mAccepted, mRefusedAt) == 0;
    }

    static bool IsContinuation(const std::string& text, size_t i) {
        return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    }

    // What went in lies between the part that text shares with the last accepted text at its
    // start and the part it shares at its end; caret becomes the end of what is kept of it.
    std::string Fit(const std::string& text, size_t& caret) const {
        const size_t shorter = std::min(text.size(), mAccepted.size());
        size_t before = 0;
        while (before < shorter && text[before] == mAccepted[before]) {
            ++before;
        }
        size_t after = 0;
        while (after < shorter - before &&
               text[text.size() - 1 - after] == mAccepted[mAccepted.size() - 1 - after]) {
            ++after;
        }
        // A character that what went in completes (the second half of a flag, an accent) is
        // kept or dropped whole, with the part of it that was there before.
        before = Text::CharacterBoundaryAtOrBefore(text, before);
        size_t insertionEnd = text.size() - after;
        while (IsContinuation(text, insertionEnd)) {
            ++insertionEnd;
        }
        after = text.size() - insertionEnd;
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
    // The text as it was after the last validation.
    mutable std::string mAccepted;
    // Where the last insertion was cut, while the text has not changed otherwise since.
    mutable size_t mRefusedAt = std::string::npos;
};

QLineEdit* Widget(const TextField& field) {
    return static_cast<QLineEdit*>(ControlQt::WidgetOf(field));
}

// Qt counts UTF-16 units; the program counts characters.
int CharactersBefore(const QString& text, int units) {
    return static_cast<int>(text.left(units).toUcs4().size());
}

int UnitsBefore(const QString& text, int characters) {
    int units = 0;
    for (int i = 0; i < characters && units < text.size(); ++i) {
        units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
    }
    return units;
}

}  // namespace

TextField::TextField() {
    ControlQt::Install(*this, new TextFieldQt());
}

TextField::~TextField() = default;

std::string TextField::Text() const {
    return Widget(*this)->text().toStdString();
}

void TextField::Text(const std::string& text) {
    Widget(*this)->setText(QString::fromStdString(text));
}

void TextField::Password(bool masked) {
    mPassword = masked;
    Widget(*this)->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::MaximumCharacters(int count) {
    mMaximumCharacters = count;
    Widget(*this)->setMaxLength(count > 0 ? count : 32767);
}

void TextField::MaximumBytes(int count) {
    mMaximumBytes = count;
    QLineEdit* edit = Widget(*this);
    const QValidator* previous = edit->validator();
    edit->setValidator(count > 0 ? new ByteLimit(count, edit) : nullptr);
    delete previous;
}

bool TextField::KeptLessThanTyped() const {
    const auto* limit = dynamic_cast<const ByteLimit*>(Widget(*this)->validator());
    return limit != nullptr && limit->Refused();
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
    return CharactersBefore(edit->text(), start);
}

void TextField::SelStart(int start) {
    QLineEdit* edit = Widget(*this);
    edit->setCursorPosition(UnitsBefore(edit->text(), start));
}

int TextField::SelLength() const {
    const QLineEdit* edit = Widget(*this);
    if (!edit->hasSelectedText()) {
        return 0;
    }
    return static_cast<int>(edit->selectedText().toUcs4().size());
}

void TextField::SelLength(int length) {
    QLineEdit* edit = Widget(*this);
    const QString text = edit->text();
    const int start = SelStart();
    const int from = UnitsBefore(text, start);
    const int to = UnitsBefore(text, start + std::max(length, 0));
    edit->setSelection(from, to - from);
}

std::string TextField::SelText() const {
    return Widget(*this)->selectedText().toStdString();
}

void TextField::SelectAll() {
    Widget(*this)->selectAll();
}

bool TextField::PerformStandardMenuItem(const std::string& itemName) {
    QLineEdit* field = Widget(*this);
    const bool editable = !mReadOnly && Enabled();
    if (itemName == "EditSelectAll") {
        field->selectAll();
    } else if (itemName == "EditCopy" && !mPassword) {
        field->copy();
    } else if (itemName == "EditCut" && !mPassword && editable) {
        field->cut();
    } else if (itemName == "EditPaste" && editable) {
        field->paste();
    } else if (itemName == "EditClear" && editable) {
        field->del();
    } else if (itemName == "EditUndo" && editable) {
        field->undo();
    } else if (itemName == "EditRedo" && editable) {
        field->redo();
    } else {
        return false;
    }
    return true;
}

bool TextField::KeyPressed(const std::string& key) {
    return Event_KeyDown(key);
}

}  // namespace platform
