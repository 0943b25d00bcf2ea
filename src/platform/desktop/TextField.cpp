#include "platform/desktop/TextField.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QValidator>

#include "platform/desktop/ControlQt.h"
#include "platform/runtime/EventBoundary.h"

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

// Takes characters out just before the caret, where they went in, until the text fits.
class ByteLimit : public QValidator {
public:
    ByteLimit(int bytes, QObject* parent) : QValidator(parent), mBytes(bytes) {}

    State validate(QString& input, int& pos) const override {
        while (input.toUtf8().size() > mBytes && !input.isEmpty()) {
            const int at = pos > 0 ? pos : static_cast<int>(input.size());
            const int units =
                at >= 2 && input.at(at - 1).isLowSurrogate() && input.at(at - 2).isHighSurrogate()
                    ? 2
                    : 1;
            input.remove(at - units, units);
            if (pos > 0) {
                pos -= units;
            }
        }
        return Acceptable;
    }

private:
    int mBytes;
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
