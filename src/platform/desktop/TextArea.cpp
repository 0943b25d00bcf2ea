/*
 * Backs TextArea with a QTextEdit and translates between the program's StyledText, with its fonts,
 * sizes, colours and paragraph alignments, and Qt's character and block formats. The program's own
 * values are stored as user properties beside Qt's, so reading returns exactly what was set.
 * Positions are converted between Qt's UTF-16 document positions and the program's character
 * counts. Every Qt caret, selection, format and text signal funnels into SelectionMoved or
 * ContentChanged, which raise SelChange or TextChange only when the observed state actually
 * differs. mQuiet silences both while the program loads content.
 */
#include "platform/desktop/TextArea.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

#include "platform/desktop/ControlQt.h"
#include "platform/desktop/FontsQt.h"
#include "platform/formats/RTFReader.h"
#include "platform/formats/RTFWriter.h"
#include "platform/formats/StyleRun.h"
#include "platform/formats/TextStyle.h"
#include "platform/runtime/EventBoundary.h"

namespace platform {

namespace {

// The program's own names and sizes ride along in the formats, so reading gives back exactly
// what was set: "System", a size of 0 (the area's default), alignment 0 (the default).
constexpr int kFontName = QTextFormat::UserProperty + 1;
constexpr int kFontSize = QTextFormat::UserProperty + 2;
constexpr int kAlignment = QTextFormat::UserProperty + 3;

// Bit flags choosing which fields of a TextStyle FormatOf writes. kAllProperties is all six
// combined: 1+2+4+8+16+32 = 63.
enum StyleProperty {
    kFont = 1,
    kSize = 2,
    kColor = 4,
    kBold = 8,
    kItalic = 16,
    kUnderline = 32,
    kAllProperties = 63
};

}  // namespace

class TextAreaQt : public ControlWidget<QTextEdit> {
public:
    TextAreaQt() {
        // Rich text is refused, so pastes and drops bring plain text only.
        setAcceptRichText(false);
        setTabChangesFocus(true);
        setLineWrapMode(QTextEdit::WidgetWidth);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Making the inactive highlight match the inactive base and text colours hides the
        // selection while the area lacks focus.
        QPalette colours = palette();
        colours.setColor(QPalette::Inactive, QPalette::Highlight,
                         colours.color(QPalette::Inactive, QPalette::Base));
        colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         colours.color(QPalette::Inactive, QPalette::Text));
        setPalette(colours);
        // Several of these may fire for one move. SelectionMoved compares against the last state
        // it raised, so only one SelChange results.
        QObject::connect(this, &QTextEdit::cursorPositionChanged, this, [this] { Moved(); });
        QObject::connect(this, &QTextEdit::selectionChanged, this, [this] { Moved(); });
        // A key that moves nothing (Down on the last line) still gives up a style set for
        // typing, for the style of the text at the caret.
        QObject::connect(this, &QTextEdit::currentCharFormatChanged, this, [this] { Moved(); });
        // ContentChanged compares the plain text, so a format-only change raises no TextChange.
        QObject::connect(this, &QTextEdit::textChanged, this, [this] {
            if (auto* area = Area()) {
                area->ContentChanged();
            }
        });
    }

    static TextAreaQt* Of(const TextArea& area) {
        return static_cast<TextAreaQt*>(ControlQt::WidgetOf(area));
    }

    TextArea* Area() const { return static_cast<TextArea*>(Owner()); }

    // The pixel size of the widget's own font, which stands in for a style size of 0.
    int DefaultPixelSize() const { return QFontInfo(font()).pixelSize(); }

    // Only the flagged properties are set, so merging the result changes just those and leaves the
    // rest of the selection's format alone.
    QTextCharFormat FormatOf(const TextStyle& style, int properties) const {
        QTextCharFormat format;
        if ((properties & kFont) != 0) {
            format.setProperty(kFontName, QString::fromStdString(style.Font));
            // The program's font name is kept in kFontName, while Qt gets the family the name
            // resolves to.
            const QFont font = FontsQt::Resolve(style.Font, 0, false, false, false);
            format.setFontFamilies(QStringList{font.family()});
        }
        if ((properties & kSize) != 0) {
            format.setProperty(kFontSize, static_cast<double>(style.Size));
            // A size of 0 or less means the area's default. Other sizes are rounded and at least 1
            // pixel: 11.6 gives 12, and 0.3 rounds to 0 and becomes 1.
            const int pixels = style.Size > 0 ? qRound(style.Size) : DefaultPixelSize();
            format.setProperty(QTextFormat::FontPixelSize, std::max(1, pixels));
        }
        if ((properties & kColor) != 0) {
            const Color c = style.TextColor;
            // The program's Alpha runs the other way from Qt's: Alpha 0 gives Qt alpha 255, fully
            // opaque.
            format.setForeground(QColor(c.Red, c.Green, c.Blue, 255 - c.Alpha));
        }
        if ((properties & kBold) != 0) {
            format.setFontWeight(style.Bold ? QFont::Bold : QFont::Normal);
        }
        if ((properties & kItalic) != 0) {
            format.setFontItalic(style.Italic);
        }
        if ((properties & kUnderline) != 0) {
            format.setFontUnderline(style.Underline);
        }
        return format;
    }

    // Prefers the stored program values and falls back to Qt's own (first family, pixel size).
    // Colour is read only when a foreground brush is set, so otherwise the TextStyle default
    // stays.
    static TextStyle StyleOf(const QTextCharFormat& format) {
        TextStyle style;
        const QString name = format.property(kFontName).toString();
        if (!name.isEmpty()) {
            style.Font = name.toStdString();
        } else if (!format.fontFamilies().toStringList().isEmpty()) {
            style.Font = format.fontFamilies().toStringList().first().toStdString();
        }
        if (format.hasProperty(kFontSize)) {
            style.Size = static_cast<float>(format.doubleProperty(kFontSize));
        } else if (format.hasProperty(QTextFormat::FontPixelSize)) {
            style.Size = static_cast<float>(format.intProperty(QTextFormat::FontPixelSize));
        }
        if (format.foreground().style() != Qt::NoBrush) {
            const QColor c = format.foreground().color();
            style.TextColor =
                Color::RGB(static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                           static_cast<uint8_t>(c.blue()), static_cast<uint8_t>(255 - c.alpha()));
        }
        // Any weight from Bold upward counts as bold.
        style.Bold = format.fontWeight() >= QFont::Bold;
        style.Italic = format.fontItalic();
        style.Underline = format.fontUnderline();
        return style;
    }

    static QTextBlockFormat BlockFormatOf(int alignment) {
        QTextBlockFormat format;
        // The raw value is kept even when it matches no case, so an unknown alignment shows
        // left-aligned but reads back unchanged.
        format.setProperty(kAlignment, alignment);
        switch (alignment) {
            case Paragraph::kCentre:
                format.setAlignment(Qt::AlignHCenter);
                break;
            case Paragraph::kRight:
                format.setAlignment(Qt::AlignRight);
                break;
            default:
                format.setAlignment(Qt::AlignLeft);
                break;
        }
        return format;
    }

    static int AlignmentOf(const QTextBlockFormat& format) {
        // Blocks without the stored property fall back to Qt's alignment flags, and left or
        // anything else reads as kDefault.
        if (format.hasProperty(kAlignment)) {
            return format.intProperty(kAlignment);
        }
        if (format.alignment().testFlag(Qt::AlignHCenter)) {
            return Paragraph::kCentre;
        }
        return format.alignment().testFlag(Qt::AlignRight) ? Paragraph::kRight
                                                           : Paragraph::kDefault;
    }

    // Document positions count UTF-16 units with one per paragraph end; the program counts
    // characters.
    int CharactersBefore(int position) const {
        // Takes the first `position` UTF-16 units and counts code points. Example: in "a😀b",
        // position 3 covers "a😀", giving 2 characters.
        return static_cast<int>(document()->toRawText().left(position).toUcs4().size());
    }

    int PositionOf(int characters) const {
        const QString raw = document()->toRawText();
        int position = 0;
        // Steps two units over a surrogate pair and one otherwise, stopping at the raw text's end.
        for (int i = 0; i < characters && position < raw.size(); ++i) {
            position += raw.at(position).isHighSurrogate() && position + 1 < raw.size() ? 2 : 1;
        }
        // characterCount includes the final paragraph end, so characterCount() - 1 is the last
        // position a cursor can take.
        return std::min<int>(position, document()->characterCount() - 1);
    }

protected:
    // Every paste and drop comes here: Ctrl+V, the Paste item, a middle click, a drag from
    // another program. A clipboard with no owner (nothing copied yet on the display) still
    // hands over its data, with no format at all, and Qt's own insertion takes the first
    // format without looking whether there is one. Only text is taken, and as plain text in
    // the style at the caret, as typing would; an image or markup alone leaves the text as it
    // was.
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return source != nullptr && source->hasText() && !source->text().isEmpty();
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (!canInsertFromMimeData(source)) {
            return;
        }
        // A fresh holder carrying only the text, so the base insertion finds no other format to
        // take.
        QMimeData plain;
        plain.setText(source->text());
        ControlWidget<QTextEdit>::insertFromMimeData(&plain);
    }

    // A key can change the style that typing takes without moving the caret, and without Qt
    // telling it (Select All in an empty text).
    void keyPressEvent(QKeyEvent* event) override {
        ControlWidget<QTextEdit>::keyPressEvent(event);
        Moved();
    }

private:
    void Moved() {
        if (auto* area = Area()) {
            area->SelectionMoved();
        }
    }
};

TextArea::TextArea() {
    ControlQt::Install(*this, new TextAreaQt());
    // Sets up the editable interaction state and the undo rule through the same path the program
    // uses.
    ReadOnly(false);
}

TextArea::~TextArea() = default;

std::string TextArea::Text() const {
    std::string text;
    // A document always has at least one block, so empty text gives "", and n blocks give n - 1
    // line feeds.
    for (QTextBlock block = TextAreaQt::Of(*this)->document()->begin(); block.isValid();
         block = block.next()) {
        if (block != TextAreaQt::Of(*this)->document()->begin()) {
            text += '\n';
        }
        text += block.text().toStdString();
    }
    return text;
}

void TextArea::Text(const std::string& text) {
    StyledText styled;
    // Goes through StyledContent, so the load is silent and outside the undo history.
    styled.AppendRun(StyleRun{text, TextStyle{}});
    StyledContent(styled);
}

void TextArea::ReadOnly(bool readOnly) {
    TextAreaQt* widget = TextAreaQt::Of(*this);
    // Editing begins afresh once a read-only area turns editable: what was written before is
    // settled, and may have been stored, so Undo must neither take it back nor merge new typing
    // into its last step.
    if (mReadOnly && !readOnly) {
        // Only the change from read-only to editable clears the history. Staying editable keeps
        // it.
        widget->document()->clearUndoRedoStacks();
    }
    mReadOnly = readOnly;
    widget->setReadOnly(readOnly);
    if (readOnly) {
        // Keyboard selection is added, so the caret keys still select and copy in a read-only
        // area.
        widget->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
}

StyledText TextArea::StyledContent() const {
    const QTextDocument* document = TextAreaQt::Of(*this)->document();
    StyledText styled;
    std::vector<int> alignments;
    // One run per text fragment. Between blocks, a "\n" run takes the following block's character
    // format. An empty block has no fragments and contributes only its "\n".
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        alignments.push_back(TextAreaQt::AlignmentOf(block.blockFormat()));
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            styled.AppendRun(StyleRun{fragment.fragment().text().toStdString(),
                                      TextAreaQt::StyleOf(fragment.fragment().charFormat())});
        }
        if (block.next().isValid()) {
            styled.AppendRun(StyleRun{"\n", TextAreaQt::StyleOf(block.next().charFormat())});
        }
    }
    // Alignments are applied only to paragraphs StyledText actually reports, one per block in
    // order.
    for (size_t i = 0; i < styled.ParagraphCount() && i < alignments.size(); ++i) {
        styled.SetParagraphAlignment(i, alignments[i]);
    }
    return styled;
}

void TextArea::StyledContent(const StyledText& text) {
    TextAreaQt* widget = TextAreaQt::Of(*this);
    // Silences SelectionMoved and ContentChanged while the document is rebuilt, so the many
    // intermediate Qt signals raise nothing.
    mQuiet = true;
    QTextDocument* document = widget->document();
    // Text put in by the program is where the user's undo history begins, not a step of it:
    // else the first typing merges into the load and Undo takes both away.
    document->setUndoRedoEnabled(false);
    document->clear();
    QTextCursor cursor(document);
    const std::vector<Paragraph>& paragraphs = text.Paragraphs();
    size_t paragraph = 0;
    const auto alignmentOf = [&](size_t index) {
        return index < paragraphs.size() ? paragraphs[index].Alignment : Paragraph::kDefault;
    };
    // Paragraphs beyond those listed get kDefault through alignmentOf.
    cursor.setBlockFormat(TextAreaQt::BlockFormatOf(alignmentOf(0)));
    bool firstRun = true;
    for (const StyleRun& run : text.Runs()) {
        const QTextCharFormat format = widget->FormatOf(run.Style, kAllProperties);
        if (firstRun) {
            // The first run's format also becomes the first block's character format, so an empty
            // first line and typing at its start take that style.
            cursor.setBlockCharFormat(format);
            firstRun = false;
        }
        // Each line feed inside a run opens a new block with the next paragraph's alignment.
        // Example: "a\nb" inserts "a", opens paragraph 1's block, then inserts "b".
        const QStringList lines = QString::fromStdString(run.Text).split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                cursor.insertBlock(TextAreaQt::BlockFormatOf(alignmentOf(++paragraph)), format);
            }
            cursor.insertText(lines[i], format);
        }
    }
    // Leaves the caret at the start of the text with no selection.
    widget->setTextCursor(QTextCursor(document));
    document->setUndoRedoEnabled(true);
    mQuiet = false;
    // Raised once after the load. Both compare with the last raised state, so reloading identical
    // text raises no TextChange.
    ContentChanged();
    SelectionMoved();
}

std::string TextArea::RTFText() const {
    return RTFWriter::Write(StyledContent());
}

void TextArea::RTFText(const std::string& rtf) {
    StyledContent(RTFReader::Read(rtf));
}

void TextArea::SetTextAndStyle(const std::string& text, const std::string& styleData) {
    StyledText styled;
    styled.SetTextAndStyle(text, styleData);
    StyledContent(styled);
}

int TextArea::SelStart() const {
    const TextAreaQt* widget = TextAreaQt::Of(*this);
    // Qt's selectionStart is always the lower end, whichever way the user selected.
    return widget->CharactersBefore(widget->textCursor().selectionStart());
}

void TextArea::SelStart(int start) {
    TextAreaQt* widget = TextAreaQt::Of(*this);
    QTextCursor cursor = widget->textCursor();
    // A negative start is taken as 0 and one past the end is clamped by PositionOf. The selection
    // collapses to a caret.
    cursor.setPosition(widget->PositionOf(std::max(start, 0)));
    widget->setTextCursor(cursor);
}

int TextArea::SelLength() const {
    const TextAreaQt* widget = TextAreaQt::Of(*this);
    const QTextCursor cursor = widget->textCursor();
    return widget->CharactersBefore(cursor.selectionEnd()) -
           widget->CharactersBefore(cursor.selectionStart());
}

void TextArea::SelLength(int length) {
    TextAreaQt* widget = TextAreaQt::Of(*this);
    const int start = SelStart();
    QTextCursor cursor = widget->textCursor();
    cursor.setPosition(widget->PositionOf(start));
    // The anchor stays at the current start and the selection extends by length characters. A
    // negative length is taken as 0, and a length past the end stops at the last position.
    cursor.setPosition(widget->PositionOf(start + std::max(length, 0)), QTextCursor::KeepAnchor);
    widget->setTextCursor(cursor);
}

std::string TextArea::SelText() const {
    return TextAreaQt::Of(*this)
        ->textCursor()
        .selection()
        .toRawText()
        .replace(QChar::ParagraphSeparator, '\n')
        .toStdString();
}

void TextArea::SelectAll() {
    TextAreaQt::Of(*this)->selectAll();
}

bool TextArea::PerformStandardMenuItem(const std::string& itemName) {
    // Items that cannot act return false untouched.
    if (!CanPerformStandardMenuItem(itemName)) {
        return false;
    }
    TextAreaQt* area = TextAreaQt::Of(*this);
    if (itemName == "EditSelectAll") {
        area->selectAll();
    } else if (itemName == "EditCopy") {
        area->copy();
    } else if (itemName == "EditCut") {
        area->cut();
    } else if (itemName == "EditPaste") {
        area->paste();
    } else if (itemName == "EditClear") {
        // The cursor copy still works on the same document, so removing its selected text edits
        // the area.
        area->textCursor().removeSelectedText();
    } else if (itemName == "EditUndo") {
        area->undo();
    } else if (itemName == "EditRedo") {
        area->redo();
    } else if (itemName == "StyleBold") {
        ToggleSelectionBold();
    } else if (itemName == "StyleItalic") {
        ToggleSelectionItalic();
    } else {
        // Only StyleUnderline reaches here, because CanPerformStandardMenuItem passes no other
        // name.
        ToggleSelectionUnderline();
    }
    // A style item changes the style of the selection; Select All in an empty text moves
    // nothing, yet gives up the style set for typing.
    SelectionMoved();
    return true;
}

bool TextArea::CanPerformStandardMenuItem(const std::string& itemName) const {
    const TextAreaQt* area = TextAreaQt::Of(*this);
    const bool selection = area->textCursor().hasSelection();
    // Editing items also need the control to be enabled, not just writable.
    const bool editable = !mReadOnly && Enabled();
    if (itemName == "EditSelectAll") {
        return true;
    }
    if (itemName == "EditCopy") {
        return selection;
    }
    if (itemName == "EditCut" || itemName == "EditClear") {
        return selection && editable;
    }
    if (itemName == "EditPaste") {
        return editable && area->canPaste();
    }
    if (itemName == "EditUndo") {
        return editable && area->document()->isUndoAvailable();
    }
    if (itemName == "EditRedo") {
        return editable && area->document()->isRedoAvailable();
    }
    // Unknown names fall through to false.
    return editable &&
           (itemName == "StyleBold" || itemName == "StyleItalic" || itemName == "StyleUnderline");
}

TextStyle TextArea::SelectionStyle() const {
    QTextCursor cursor = TextAreaQt::Of(*this)->textCursor();
    if (cursor.hasSelection()) {
        // charFormat gives the format of the character before the position. Stepping to one past
        // the start reads the first selected character.
        cursor.setPosition(cursor.selectionStart() + 1);
    }
    return TextAreaQt::StyleOf(cursor.charFormat());
}

void TextArea::ChangeSelection(const TextStyle& style, int properties) {
    TextAreaQt* widget = TextAreaQt::Of(*this);
    // Applies to the selection, or with none, to the format typing will use.
    widget->mergeCurrentCharFormat(widget->FormatOf(style, properties));
}

std::string TextArea::SelTextFont() const {
    return SelectionStyle().Font;
}

void TextArea::SelTextFont(const std::string& name) {
    TextStyle style;
    style.Font = name;
    // Each setter fills a single field of a default style and passes only its flag, so the style's
    // other defaults are never applied.
    ChangeSelection(style, kFont);
}

double TextArea::SelTextSize() const {
    return SelectionStyle().Size;
}

void TextArea::SelTextSize(double size) {
    TextStyle style;
    style.Size = static_cast<float>(size);
    ChangeSelection(style, kSize);
}

Color TextArea::SelTextColor() const {
    return SelectionStyle().TextColor;
}

void TextArea::SelTextColor(Color color) {
    TextStyle style;
    style.TextColor = color;
    ChangeSelection(style, kColor);
}

bool TextArea::SelBold() const {
    return SelectionStyle().Bold;
}

void TextArea::SelBold(bool bold) {
    TextStyle style;
    style.Bold = bold;
    ChangeSelection(style, kBold);
}

bool TextArea::SelItalic() const {
    return SelectionStyle().Italic;
}

void TextArea::SelItalic(bool italic) {
    TextStyle style;
    style.Italic = italic;
    ChangeSelection(style, kItalic);
}

bool TextArea::SelUnderline() const {
    return SelectionStyle().Underline;
}

void TextArea::SelUnderline(bool underline) {
    TextStyle style;
    style.Underline = underline;
    ChangeSelection(style, kUnderline);
}

void TextArea::ToggleSelectionBold() {
    // Reads the first character's state, so a mixed selection turns wholly on or wholly off from
    // that.
    SelBold(!SelBold());
}

void TextArea::ToggleSelectionItalic() {
    SelItalic(!SelItalic());
}

void TextArea::ToggleSelectionUnderline() {
    SelUnderline(!SelUnderline());
}

void TextArea::SelectionMoved() {
    // Silent while StyledContent is loading, which calls this once itself afterwards.
    if (mQuiet) {
        return;
    }
    const int start = SelStart();
    const int length = SelLength();
    TextStyle style = SelectionStyle();
    // Raises SelChange only when start, length or style differs from what was last reported.
    if (start == mLastSelStart && length == mLastSelLength && style == mLastSelStyle) {
        return;
    }
    mLastSelStart = start;
    mLastSelLength = length;
    mLastSelStyle = std::move(style);
    EventBoundary::Run([this] { Event_SelChange(); });
}

void TextArea::ContentChanged() {
    if (mQuiet) {
        return;
    }
    std::string text = Text();
    // Raises TextChange only when the plain text differs from what was last reported.
    if (text == mLastText) {
        return;
    }
    mLastText = std::move(text);
    EventBoundary::Run([this] { Event_TextChange(); });
}

bool TextArea::KeyPressed(const std::string& key) {
    // True uses up the key, so it is not typed.
    return Event_KeyDown(key);
}

}  // namespace platform
