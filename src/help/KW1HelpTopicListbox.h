#pragma once

#include <functional>
#include <memory>
#include <string>

#include "help/KW1HelpBook.h"
#include "help/KW1HelpContent.h"
#include "platform/desktop/Graphics.h"
#include "platform/desktop/ListBox.h"
#include "platform/runtime/Handler.h"

namespace help {

// The help window's topic tree: one row per topic, labelled with the topic's Label, the topic
// itself in the cell tag of column 0. Only top-level rows are made at load; a topic's subtopics
// are added when its row expands and dropped when it collapses. Rows are painted in fixed
// source-list colours.
class KW1HelpTopicListbox : public platform::ListBox {
public:
    // Reads the help book from source into a new book and lists its top-level topics, collapsed,
    // none selected. A source that does not read leaves the rows and settings as they are.
    void initWithHelpbookSource(const std::string& source);
    // The book last loaded; nullptr before any load.
    const std::shared_ptr<KW1HelpBook>& HelpBook() const { return mHelpBook; }

    // The selection became empty.
    platform::Handler<void()> ClearContent;
    // A row was selected; content is its topic's, nullptr for a topic without content.
    std::function<void(const std::shared_ptr<KW1HelpBook>& book,
                       const std::shared_ptr<KW1HelpContent>& content)>
        RenderContent;

    bool Event_CellBackgroundPaint(platform::Graphics& g, int row, int column) override;
    bool Event_CellTextPaint(platform::Graphics& g, int row, int column, int x, int y) override;
    void Event_Change() override;
    void Event_ExpandRow(int row) override;

protected:
    std::shared_ptr<KW1HelpBook> mHelpBook;

private:
    void AddTopicRow(const std::shared_ptr<KW1HelpTopic>& topic);
    std::shared_ptr<KW1HelpTopic> TopicOfRow(int row) const;
};

}  // namespace help
