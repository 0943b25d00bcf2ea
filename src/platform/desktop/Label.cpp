/*
 * Backs Label with a plain-text QLabel that ControlQt installs. Each setter stores its value on
 * the Label and then pushes it to the widget, which Widget gets back by casting the installed
 * widget. The alignment is recomputed whenever either the horizontal alignment or the multiline
 * flag changes, because wrapped text is aligned to the top while a single line is centred
 * vertically.
 */
#include "platform/desktop/Label.h"

#include <QLabel>

#include "platform/desktop/ControlQt.h"

namespace platform {

namespace {

using LabelWidget = ControlWidget<QLabel>;

QLabel* Widget(const Label& label) {
    return static_cast<QLabel*>(ControlQt::WidgetOf(label));
}

Qt::Alignment AlignmentOf(Label::Alignment alignment, bool multiline) {
    const Qt::Alignment vertical = multiline ? Qt::AlignTop : Qt::AlignVCenter;
    switch (alignment) {
        case Label::Alignment::Center:
            return Qt::AlignHCenter | vertical;
        case Label::Alignment::Right:
            return Qt::AlignRight | vertical;
        // Default and Left both align text to the left.
        default:
            return Qt::AlignLeft | vertical;
    }
}

}  // namespace

Label::Label() {
    auto* widget = ControlQt::Install(*this, new LabelWidget());
    widget->setTextFormat(Qt::PlainText);
    widget->setAlignment(AlignmentOf(mAlignment, mMultiline));
    AcceptFocus(false);
}

Label::~Label() = default;

void Label::Text(const std::string& text) {
    mText = text;
    Widget(*this)->setText(QString::fromStdString(text));
}

void Label::TextAlign(Alignment alignment) {
    mAlignment = alignment;
    Widget(*this)->setAlignment(AlignmentOf(mAlignment, mMultiline));
}

void Label::Multiline(bool multiline) {
    mMultiline = multiline;
    // Word wrap and top alignment change together, so wrapped text starts at the top of the label.
    Widget(*this)->setWordWrap(multiline);
    Widget(*this)->setAlignment(AlignmentOf(mAlignment, mMultiline));
}

void Label::TextColor(Color color) {
    mTextColor = color;
    QPalette palette = Widget(*this)->palette();
    // Color's Alpha counts transparency, so it is inverted for QColor: Alpha 0 gives an opacity of
    // 255.
    palette.setColor(QPalette::WindowText,
                     QColor(color.Red, color.Green, color.Blue, 255 - color.Alpha));
    Widget(*this)->setPalette(palette);
}

}  // namespace platform
