// Every window of the program, opened as a person opens it in the running program: each push
// button captioned "Cancel" is its window's cancel button, so that Escape, wherever the keyboard
// is in the window, does what Cancel does, and the words typed next never go into one of its
// fields. The table holds every window class the program's sources declare, so that a new window
// class cannot be left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/AboutWindow.h"
#include "app/App.h"
#include "app/InvisibleConvertWindow.h"
#include "app/Startup.h"
#include "dialogs/PreferencesWindow.h"
#include "help/Help2Window.h"
#include "journal/QLDocumentController.h"
#include "mainwindow/MainWindow.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/PushButton.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/Window.h"
#include "platform/files/SpecialFolder.h"
#include "shell/MainMenu.h"
#include "support/ScriptedPresenter.h"
#include "support/TemporaryFolder.h"

namespace {

using platform::EventSimulator;
using platform::FolderItem;
using platform::SpecialFolder;
using platform::Window;

// The program in a temporary home, its default journal locked with "secret".
class CancelButtonTest : public ::testing::Test {
public:
    CancelButtonTest() {
        SpecialFolder::Redirect(SpecialFolder::Kind::Documents, mHome.Child("Documents"));
        SpecialFolder::Redirect(SpecialFolder::Kind::Preferences, mHome.Child("Preferences"));
        SpecialFolder::Redirect(SpecialFolder::Kind::Executable, mHome.Child("bin"));
        SpecialFolder::Redirect(SpecialFolder::Kind::Resources, FolderItem(QUILLORY_RESOURCES_DIR));
        mHome.Child("Documents").CreateAsFolder();
        journal::QLDocumentController document;
        EXPECT_TRUE(document.newFile(mHome.Child("Documents").Child("Quillory Database")));
        document.password("secret");
        EXPECT_TRUE(document.saveToFile());
        mApp = app::Startup::EarlyStartup();
    }
    ~CancelButtonTest() override {
        mApp->Quit();
        platform::Application::Install(nullptr);
        for (const auto kind : {SpecialFolder::Kind::Documents, SpecialFolder::Kind::Preferences,
                                SpecialFolder::Kind::Executable, SpecialFolder::Kind::Resources}) {
            SpecialFolder::Redirect(kind, std::nullopt);
        }
    }

    // Starts the program with the journal's password typed at its prompt: the main window opens.
    void Start() {
        mPresenter.AnswerWindow([](Window& prompt) { Type(prompt, "secret", true); });
        mApp->Start({"quillory"});
    }
    std::shared_ptr<mainwindow::MainWindow> Main() const {
        return Opened<mainwindow::MainWindow>();
    }
    bool Choose(const std::string& itemName) {
        return mApp->ChooseMenuItem(*shell::MainMenu::Instance()->Find(itemName));
    }
    // The front window of the class, once a command has opened it.
    template <typename WindowClass>
    std::shared_ptr<WindowClass> Opened() const {
        for (int i = 0; i < mApp->WindowCount(); ++i) {
            if (auto window = std::dynamic_pointer_cast<WindowClass>(mApp->Window(i))) {
                return window;
            }
        }
        return nullptr;
    }

    // Types text into the window's first field, then presses Return (the default button) or
    // Escape there.
    static void Type(Window& window, const std::string& text, bool thenReturn) {
        for (int i = 0; i < window.ControlCount(); ++i) {
            if (auto field = std::dynamic_pointer_cast<platform::TextField>(window.ControlAt(i))) {
                field->SetFocus();
                EventSimulator::Type(*field, text);
                EventSimulator::Key(*field, thenReturn ? EventSimulator::SpecialKey::Return
                                                       : EventSimulator::SpecialKey::Escape);
                return;
            }
        }
        ADD_FAILURE() << window.Title() << " has no field to type in";
    }

    testing_support::TemporaryFolder mHome;
    testing_support::ScriptedPresenter mPresenter;
    std::shared_ptr<app::App> mApp;
};

// Its push buttons captioned "Cancel", each with whether it is the window's cancel button.
std::vector<bool> CancelButtons(Window& window) {
    std::vector<bool> marked;
    for (int i = 0; i < window.ControlCount(); ++i) {
        const auto button = std::dynamic_pointer_cast<platform::PushButton>(window.ControlAt(i));
        if (button && button->Caption() == "Cancel") {
            marked.push_back(button->Cancel());
        }
    }
    return marked;
}

// A window class of the program: how a person opens one, and what Escape leaves behind there.
struct WindowClass {
    const char* Name;
    // Opens a window of the class in the running program and hands it to visit while it is open
    // (a modal window is open only while its presenter runs); nothing for a class of which the
    // program makes no window directly.
    std::function<void(CancelButtonTest&, const std::function<void(Window&)>& visit)> Open;
    // The window has a Cancel button: Escape must close it as Cancel does, and check tells that
    // nothing a push of another button does was done.
    bool HasCancel;
    std::function<void(CancelButtonTest&)> Check;
};

void PrintTo(const WindowClass& windowClass, std::ostream* out) {
    *out << windowClass.Name;
}

class CancelButtonRowTest : public CancelButtonTest,
                            public ::testing::WithParamInterface<WindowClass> {};

TEST_P(CancelButtonRowTest, EveryCancelButtonIsItsWindowsAndEscapeDoesWhatItDoes) {
    const WindowClass& row = GetParam();
    bool visited = false;
    row.Open(*this, [&](Window& window) {
        visited = true;
        const std::vector<bool> marked = CancelButtons(window);
        EXPECT_EQ(marked.size(), row.HasCancel ? 1u : 0u) << "buttons captioned Cancel";
        for (const bool cancel : marked) {
            EXPECT_TRUE(cancel) << "a Cancel button that Escape does not push";
        }
        if (row.HasCancel) {
            Type(window, "typed", false);
            EXPECT_TRUE(window.IsClosed()) << "Escape left it open";
        }
    });
    EXPECT_TRUE(visited) << "no window of the class opened";
    if (row.Check) {
        row.Check(*this);
    }
}

// The modal window the command opens, visited while it is up.
std::function<void(CancelButtonTest&, const std::function<void(Window&)>&)> ModalOf(
    const std::string& itemName) {
    return [itemName](CancelButtonTest& t, const std::function<void(Window&)>& visit) {
        t.Start();
        t.mPresenter.AnswerWindow(visit);
        EXPECT_TRUE(t.Choose(itemName));
    };
}

// The window the command opens, visited once it is.
template <typename WindowType>
std::function<void(CancelButtonTest&, const std::function<void(Window&)>&)> OpenedBy(
    const std::string& itemName) {
    return [itemName](CancelButtonTest& t, const std::function<void(Window&)>& visit) {
        t.Start();
        EXPECT_TRUE(t.Choose(itemName));
        const auto window = t.template Opened<WindowType>();
        ASSERT_NE(window, nullptr);
        visit(*window);
    };
}

const WindowClass kWindowClasses[] = {
    {"PasswordWindow",
     [](CancelButtonTest& t, const std::function<void(Window&)>& visit) {
         t.mPresenter.AnswerWindow(visit);
         t.mApp->Start({"quillory"});
     },
     true,
     [](CancelButtonTest& t) {
         EXPECT_EQ(t.Main(), nullptr) << "the journal opened without its password";
         EXPECT_TRUE(t.mApp->Quitting()) << "cancelling the prompt quits";
     }},
    {"SetupPassword", ModalOf("FileSetupPassword"), true,
     [](CancelButtonTest& t) {
         ASSERT_NE(t.Main(), nullptr);
         EXPECT_EQ(t.Main()->document()->password(), "secret") << "the password was changed";
     }},
    {"PrintRangeWindow", ModalOf("FilePrintRange"), true,
     [](CancelButtonTest& t) {
         for (const auto& shown : t.mPresenter.Log()) {
             EXPECT_NE(shown.Kind, "printer") << "the report went to the printer";
             EXPECT_NE(shown.Kind, "save") << "the report was offered for saving";
         }
     }},
    {"MainWindow",
     [](CancelButtonTest& t, const std::function<void(Window&)>& visit) {
         t.Start();
         ASSERT_NE(t.Main(), nullptr);
         visit(*t.Main());
     },
     false, nullptr},
    {"PreferencesWindow", OpenedBy<dialogs::PreferencesWindow>("EditPreferences"), false, nullptr},
    {"Help2Window", OpenedBy<help::Help2Window>("HelpQuilloryHelp"), false, nullptr},
    {"AboutWindow", OpenedBy<app::AboutWindow>("AppleAbout"), false, nullptr},
    {"InvisibleConvertWindow",
     [](CancelButtonTest& t, const std::function<void(Window&)>& visit) {
         const auto area = app::InvisibleConvertWindow::LendTextField();
         const auto window = t.Opened<app::InvisibleConvertWindow>();
         ASSERT_NE(window, nullptr);
         visit(*window);
     },
     false, nullptr},
    // A base for windows of the toolkit's views, whose push buttons are views that the toolkit's
    // own search finds for Escape.
    {"PL2RootWindow", nullptr, false, nullptr},
};

// The classes of which the program makes windows.
std::vector<WindowClass> MadeWindowClasses() {
    std::vector<WindowClass> made;
    for (const WindowClass& row : kWindowClasses) {
        if (row.Open) {
            made.push_back(row);
        }
    }
    return made;
}

INSTANTIATE_TEST_SUITE_P(Windows, CancelButtonRowTest, ::testing::ValuesIn(MadeWindowClasses()),
                         [](const auto& row) { return std::string(row.param.Name); });

// Each class a source declares with the first base it derives from publicly ("Window" for
// "class AboutWindow : public platform::Window {").
std::map<std::string, std::string> DeclaredBases(const std::string& source) {
    std::map<std::string, std::string> bases;
    std::istringstream words(source);
    std::vector<std::string> tokens(std::istream_iterator<std::string>(words), {});
    for (size_t i = 0; i + 4 < tokens.size(); ++i) {
        if (tokens[i] != "class") {
            continue;
        }
        const size_t colon = tokens[i + 2] == "final" ? i + 3 : i + 2;
        if (colon + 2 >= tokens.size() || tokens[colon] != ":" || tokens[colon + 1] != "public") {
            continue;
        }
        std::string base = tokens[colon + 2];
        base = base.substr(0, base.find_first_of(",{"));
        if (const size_t scope = base.rfind("::"); scope != std::string::npos) {
            base = base.substr(scope + 2);
        }
        bases[tokens[i + 1]] = base;
    }
    return bases;
}

// The window classes the program's sources declare: those derived from platform::Window, and
// from those in turn.
std::set<std::string> DeclaredWindowClasses() {
    std::map<std::string, std::string> bases;
    for (const auto& file : std::filesystem::recursive_directory_iterator(QUILLORY_SOURCE_DIR)) {
        if (file.path().extension() == ".h" || file.path().extension() == ".cpp") {
            std::ifstream in(file.path());
            bases.merge(DeclaredBases(std::string(std::istreambuf_iterator<char>(in), {})));
        }
    }
    std::set<std::string> windows;
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, base] : bases) {
            if ((base == "Window" || windows.count(base) != 0) && windows.insert(name).second) {
                grew = true;
            }
        }
    }
    return windows;
}

TEST(CancelButtonCensus, TheTableHoldsEveryWindowClassOfTheProgram) {
    std::set<std::string> listed;
    for (const WindowClass& row : kWindowClasses) {
        listed.insert(row.Name);
    }
    EXPECT_EQ(DeclaredWindowClasses(), listed)
        << "a window class the table leaves out, or one it lists that is gone";
}

}  // namespace
