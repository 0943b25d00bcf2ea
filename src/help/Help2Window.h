#pragma once

#include <functional>
#include <memory>
#include <string>

#include "help/KW1HelpBook.h"
#include "help/KW1HelpContent.h"
#include "help/KW1HelpTopicListbox.h"
#include "platform/desktop/Label.h"
#include "platform/desktop/TextArea.h"
#include "platform/desktop/Window.h"

namespace help {

// The window in which the user reads the help book: the topic tree on the left, the chosen
// topic's text on the right. At most one exists at a time; it loads the help book as it opens,
// and File > Close (Ctrl+W) closes it.
class Help2Window : public platform::Window {
public:
    // The open help window, or a new one, loaded and visible. An open window is returned as the
    // user left it; callers bring it forward with Show.
    static std::shared_ptr<Help2Window> Instance();
    // Where the help book text comes from; shell::HelpBookResource::Read unless the application
    // sets its own (one that keeps the text it read first).
    static void HelpBookSource(std::function<std::string()> source);

    std::shared_ptr<KW1HelpTopicListbox> TopicList() const { return mTopicList; }
    std::shared_ptr<platform::TextArea> MainText() const { return mMainText; }
    std::shared_ptr<platform::Label> StaticText1() const { return mStaticText1; }

    // Hands the help book text to the topic list. A text that does not read leaves the list
    // empty and says so in the caption and the text area.
    void LoadHelp();

    void TopicList_ClearContent();
    // Shows content, or nothing for a topic without content.
    void TopicList_RenderContent(const std::shared_ptr<KW1HelpBook>& book,
                                 const std::shared_ptr<KW1HelpContent>& content);

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_Open() override;

private:
    bool FileClose_Action();

    std::shared_ptr<platform::Label> mStaticText1;
    std::shared_ptr<KW1HelpTopicListbox> mTopicList;
    std::shared_ptr<platform::TextArea> mMainText;
};

}  // namespace help
