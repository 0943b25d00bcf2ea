/*
 * Shows the help book in one reusable window. Instance returns the open window or makes a new one.
 * On opening, the window takes the book text from a replaceable source and passes it to the topic
 * list before it becomes visible. The list's callbacks then empty the read-only text area or fill
 * it with the chosen topic rendered by the book. A failed load replaces the caption and text area
 * with a message that tells a missing book (empty text) from a damaged one, and includes the
 * parser's reason.
 */
#include "help/Help2Window.h"

#include "platform/desktop/Application.h"
#include "shell/HelpBookResource.h"

namespace help {

namespace {

std::weak_ptr<Help2Window>& OpenWindow() {
    static std::weak_ptr<Help2Window> window;
    return window;
}

// A function-local static that every window shares. A source set with HelpBookSource is used from
// the next LoadHelp on.
std::function<std::string()>& Source() {
    static std::function<std::string()> source = &shell::HelpBookResource::Read;
    return source;
}

}  // namespace

std::shared_ptr<Help2Window> Help2Window::Instance() {
    if (auto window = OpenWindow().lock(); window && !window->IsClosed()) {
        return window;
    }
    auto window = Make<Help2Window>();
    OpenWindow() = window;
    return window;
}

void Help2Window::HelpBookSource(std::function<std::string()> source) {
    // An empty function puts the default back, so Source() always holds something to call.
    Source() = source ? std::move(source) : &shell::HelpBookResource::Read;
}

// The minimum sizes equal the starting size, so the window can only grow. It takes the
// application's menu bar only when both an application and a menu bar exist.
void Help2Window::Layout() {
    Title("Help Window");
    SetSize(550, 500);
    MinWidth(550);
    MinHeight(500);
    MaxWidth(32000);
    MaxHeight(32000);
    FrameKind(Frame::Document);
    Resizable(true);
    WindowPlacement(Placement::BesideFront);
    if (const platform::Application* application = platform::Application::Current()) {
        if (const auto menuBar = application->MenuBar()) {
            MenuBar(menuBar);
        }
    }
}

void Help2Window::CreateControls() {
    mStaticText1 = AddControl<platform::Label>("StaticText1");
    mStaticText1->Bounds(7, 7, 530, 20);
    mStaticText1->Text("Choose a topic below");
    mStaticText1->Bold(true);
    mStaticText1->TabIndex(2);

    // Locked at the bottom, the list grows taller with the window. The text area is locked right
    // and bottom, so it also takes any added width.
    mTopicList = AddControl<KW1HelpTopicListbox>("TopicList");
    mTopicList->Bounds(7, 29, 200, 419);
    mTopicList->LockBottom(true);
    mTopicList->DefaultRowHeight(20);
    mTopicList->TabIndex(0);
    mTopicList->ClearContent = [this] { TopicList_ClearContent(); };
    mTopicList->RenderContent = [this](const std::shared_ptr<KW1HelpBook>& book,
                                       const std::shared_ptr<KW1HelpContent>& content) {
        TopicList_RenderContent(book, content);
    };

    mMainText = AddControl<platform::TextArea>("MainText");
    mMainText->Bounds(212, 29, 331, 419);
    mMainText->LockRight(true);
    mMainText->LockBottom(true);
    mMainText->ReadOnly(true);
    mMainText->TabIndex(1);
}

void Help2Window::AddMenuHandlers() {
    AddMenuHandler("FileClose", [this] { return FileClose_Action(); });
}

// The help is loaded before the window is shown, so its first visible state is either the topics
// or the error text.
void Help2Window::Event_Open() {
    LoadHelp();
    Visible(true);
}

// The source is called once per load, and its text decides the message. The error read from the
// list's book has the form "Line L, column C: reason".
void Help2Window::LoadHelp() {
    const std::string source = Source()();
    mTopicList->initWithHelpbookSource(source);
    const std::string& error = mTopicList->HelpBook()->LoadError();
    // On success, the caption and text area stay as CreateControls left them.
    if (error.empty()) {
        return;
    }
    mStaticText1->Text("No help topics can be shown");
    mMainText->Text(source.empty()
                        ? "The help book is missing, so there are no help topics to show."
                        : "The help book is damaged, so there are no help topics to show.\n\n"
                          "What went wrong: " +
                              error);
}

void Help2Window::TopicList_ClearContent() {
    mMainText->Text("");
}

void Help2Window::TopicList_RenderContent(const std::shared_ptr<KW1HelpBook>& book,
                                          const std::shared_ptr<KW1HelpContent>& content) {
    book->RenderContentToEditField(content, *mMainText);
}

bool Help2Window::FileClose_Action() {
    Close();
    return true;
}

}  // namespace help
