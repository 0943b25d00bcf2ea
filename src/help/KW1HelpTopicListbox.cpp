/*
 * Fills a hierarchical list box from a help book, one row per topic. Each row's column-0 cell tag
 * holds a shared pointer to its topic, so selection and expansion can map a row back to its topic.
 * Selecting a row passes that topic's content, with the book, to RenderContent, and clearing the
 * selection calls ClearContent. Cell backgrounds and text are painted here instead of by the list
 * box.
 */
#include "help/KW1HelpTopicListbox.h"

#include <any>

namespace help {

namespace {

// Four background colours, chosen by whether the row is selected and whether the list box is
// enabled.
constexpr platform::Color kSelected = platform::Color::RGB(60, 118, 192);
constexpr platform::Color kSelectedDisabled = platform::Color::RGB(77, 135, 209);
constexpr platform::Color kBackground = platform::Color::RGB(214, 221, 228);
constexpr platform::Color kBackgroundDisabled = platform::Color::RGB(231, 238, 245);

}  // namespace

void KW1HelpTopicListbox::initWithHelpbookSource(const std::string& source) {
    // The new book is assigned before it is read, so after a failed read HelpBook() returns this
    // unread book while the rows from the earlier load stay listed.
    mHelpBook = std::make_shared<KW1HelpBook>();
    if (!mHelpBook->LoadXml(source)) {
        return;
    }
    Hierarchical(true);
    RequiresSelection(true);
    DeleteAllRows();
    for (const auto& topic : mHelpBook->Topic) {
        AddTopicRow(topic);
    }
}

void KW1HelpTopicListbox::AddTopicRow(const std::shared_ptr<KW1HelpTopic>& topic) {
    // A topic with subtopics becomes a folder row so that it can be expanded. Expanding it adds
    // the subtopic rows through Event_ExpandRow.
    if (topic->Topic.empty()) {
        AddRow(topic->Label);
    } else {
        AddFolder(topic->Label);
    }
    // The topic is tagged onto the row that LastIndex() reports just after the add.
    CellTag(LastIndex(), 0, std::any(topic));
}

std::shared_ptr<KW1HelpTopic> KW1HelpTopicListbox::TopicOfRow(int row) const {
    // any_cast through a pointer yields nullptr for an empty tag or one of another type, so such a
    // row gives nullptr instead of throwing.
    const auto* topic = std::any_cast<std::shared_ptr<KW1HelpTopic>>(&CellTag(row, 0));
    return topic ? *topic : nullptr;
}

bool KW1HelpTopicListbox::Event_CellBackgroundPaint(platform::Graphics& g, int row,
                                                    int /*column*/) {
    if (Selected(row)) {
        g.ForeColor(Enabled() ? kSelected : kSelectedDisabled);
    } else {
        g.ForeColor(Enabled() ? kBackground : kBackgroundDisabled);
    }
    g.FillRect(0, 0, g.Width(), g.Height());
    return true;
}

bool KW1HelpTopicListbox::Event_CellTextPaint(platform::Graphics& g, int row, int column, int x,
                                              int y) {
    // Rows past the last one get no text drawn, and the call returns false.
    if (row > RowCount() - 1) {
        return false;
    }
    // Bold, italic and underline are reset, so every cell is drawn in the list box's font and size
    // as plain text. Selected rows are white, others use a default Color().
    g.ForeColor(Selected(row) ? platform::Color::RGB(255, 255, 255) : platform::Color());
    g.TextFont(TextFont());
    g.TextSize(TextSize());
    g.Bold(false);
    g.Italic(false);
    g.Underline(false);
    g.DrawString(Cell(row, column), x, y);
    return true;
}

void KW1HelpTopicListbox::Event_Change() {
    // A negative ListIndex() means nothing is selected.
    if (ListIndex() < 0) {
        ClearContent();
        return;
    }
    const std::shared_ptr<KW1HelpTopic> topic = TopicOfRow(ListIndex());
    // A row with no topic tag is passed on as having no content.
    RenderContent(mHelpBook, topic ? topic->Content : nullptr);
}

void KW1HelpTopicListbox::Event_ExpandRow(int row) {
    if (const std::shared_ptr<KW1HelpTopic> topic = TopicOfRow(row)) {
        for (const auto& subtopic : topic->Topic) {
            AddTopicRow(subtopic);
        }
    }
}

}  // namespace help
