#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/Application.h"
#include "platform/desktop/EventSimulator.h"
#include "platform/desktop/MenuItem.h"
#include "platform/desktop/TextArea.h"
#include "platform/desktop/TextField.h"
#include "platform/desktop/Window.h"
#include "platform/values/Text.h"

namespace {

using platform::EventSimulator;
using Offer = std::vector<std::pair<std::string, std::string>>;

// Every kind of text control the program pastes into: the entry, a read-only text (help, the
// previews), a plain field (search, preferences), a field cut to a byte limit (a book's name) and
// a masked one (the passwords).
class PasteWindow : public platform::Window {
public:
    std::shared_ptr<platform::TextArea> Area;
    std::shared_ptr<platform::TextArea> ReadOnlyArea;
    std::shared_ptr<platform::TextField> Field;
    std::shared_ptr<platform::TextField> LimitedField;
    std::shared_ptr<platform::TextField> PasswordField;

protected:
    void Layout() override { SetSize(500, 420); }
    void CreateControls() override {
        Area = AddControl<platform::TextArea>("Area");
        Area->Bounds(10, 10, 400, 150);
        ReadOnlyArea = AddControl<platform::TextArea>("ReadOnlyArea");
        ReadOnlyArea->Bounds(10, 170, 400, 100);
        ReadOnlyArea->ReadOnly(true);
        Field = AddControl<platform::TextField>("Field");
        Field->Bounds(10, 280, 200, 22);
        LimitedField = AddControl<platform::TextField>("LimitedField");
        LimitedField->Bounds(10, 310, 200, 22);
        LimitedField->MaximumBytes(kLimit);
        PasswordField = AddControl<platform::TextField>("PasswordField");
        PasswordField->Bounds(10, 340, 200, 22);
        PasswordField->Password(true);
        PasswordField->MaximumBytes(kLimit);
    }

public:
    static constexpr int kLimit = 30;
};

class PasteApplication : public platform::Application {};

// A text control as the paste sees it: its text, its focus, and what a paste should leave.
struct Target {
    std::string Name;
    std::function<platform::Control&(PasteWindow&)> Control;
    std::function<std::string(PasteWindow&)> Text;
    std::function<void(PasteWindow&, const std::string&)> SetText;
    // What the control holds after text was pasted at the end of before.
    std::function<std::string(const std::string& before, const std::string& pasted)> Kept;
};

std::string Whole(const std::string& before, const std::string& pasted) {
    return before + pasted;
}

std::string CutToLimit(const std::string& before, const std::string& pasted) {
    return platform::Text::CutToBytes(before + pasted, PasteWindow::kLimit);
}

std::vector<Target> Targets() {
    return {
        {"the entry", [](PasteWindow& w) -> platform::Control& { return *w.Area; },
         [](PasteWindow& w) { return w.Area->Text(); },
         [](PasteWindow& w, const std::string& text) {
             w.Area->Text(text);
             w.Area->SelStart(static_cast<int>(platform::Text::CharacterCount(text)));
         },
         Whole},
        {"a read-only text", [](PasteWindow& w) -> platform::Control& { return *w.ReadOnlyArea; },
         [](PasteWindow& w) { return w.ReadOnlyArea->Text(); },
         [](PasteWindow& w, const std::string& text) { w.ReadOnlyArea->Text(text); },
         [](const std::string& before, const std::string&) { return before; }},
        {"a field", [](PasteWindow& w) -> platform::Control& { return *w.Field; },
         [](PasteWindow& w) { return w.Field->Text(); },
         [](PasteWindow& w, const std::string& text) { w.Field->Text(text); }, Whole},
        {"a field with a byte limit",
         [](PasteWindow& w) -> platform::Control& { return *w.LimitedField; },
         [](PasteWindow& w) { return w.LimitedField->Text(); },
         [](PasteWindow& w, const std::string& text) { w.LimitedField->Text(text); }, CutToLimit},
        {"a password field", [](PasteWindow& w) -> platform::Control& { return *w.PasswordField; },
         [](PasteWindow& w) { return w.PasswordField->Text(); },
         [](PasteWindow& w, const std::string& text) { w.PasswordField->Text(text); }, CutToLimit},
    };
}

// What another program may leave on the clipboard, and the text a paste takes of it.
struct Clipboard {
    std::string Name;
    Offer Formats;
    std::string Pasted;
};

std::string LongText() {
    std::string text;
    while (text.size() < 30000) {
        text += "a long day by the sea ";
    }
    return text;
}

std::vector<Clipboard> Clipboards() {
    // The start of a PNG file: a paste must not need to read the picture to leave it.
    const std::string png("\x89PNG\r\n\x1a\n", 8);
    return {
        {"an owner offering nothing", {}, ""},
        {"an image alone", {{"image/png", png}}, ""},
        {"markup alone", {{"text/html", "<b>bold</b> words"}}, ""},
        {"markup and its text", {{"text/html", "<b>bold</b>"}, {"text/plain", " bold"}}, " bold"},
        {"empty text", {{"text/plain", ""}}, ""},
        {"text", {{"text/plain", " by the river 🌙"}}, " by the river 🌙"},
        {"a very long text", {{"text/plain", LongText()}}, LongText()},
    };
}

class PasteTest : public ::testing::Test {
protected:
    // The application comes first: it knows only the windows made after it.
    PasteTest() : mApplication(Installed()), mWindow(platform::Window::Make<PasteWindow>()) {
        mWindow->Show();
    }
    ~PasteTest() override {
        mWindow->Close();
        platform::Application::Install(nullptr);
    }

    static std::shared_ptr<PasteApplication> Installed() {
        auto application = std::make_shared<PasteApplication>();
        platform::Application::Install(application);
        return application;
    }

    // Pastes by each road a person has into every control, from every clipboard; the program
    // must live and each control hold its text with what the paste took.
    void PasteEverywhere(const std::string& road, const std::function<void(Target&)>& paste) {
        for (const Clipboard& clipboard : Clipboards()) {
            for (Target& target : mTargets) {
                SCOPED_TRACE(road + " into " + target.Name + " from " + clipboard.Name);
                target.SetText(*mWindow, "diary");
                target.Control(*mWindow).SetFocus();
                EventSimulator::OfferOnClipboard(clipboard.Formats);
                paste(target);
                const std::string kept = target.Kept("diary", clipboard.Pasted);
                const std::string text = target.Text(*mWindow);
                // The very long text would fill the screen: its size and start tell enough.
                EXPECT_TRUE(text == kept)
                    << "holds " << text.size() << " bytes: \"" << text.substr(0, 60)
                    << "\"; expected " << kept.size() << ": \"" << kept.substr(0, 60) << "\"";
            }
        }
    }

    std::shared_ptr<PasteApplication> mApplication;
    std::shared_ptr<PasteWindow> mWindow;
    std::vector<Target> mTargets = Targets();
};

TEST_F(PasteTest, CtrlVTakesOnlyTextFromWhateverTheClipboardHolds) {
    PasteEverywhere("Ctrl+V", [this](Target& target) {
        EventSimulator::Key(target.Control(*mWindow), "v", {.Ctrl = true});
    });
}

TEST_F(PasteTest, ThePasteItemTakesOnlyTextFromWhateverTheClipboardHolds) {
    platform::MenuItem paste("Paste");
    paste.Name("EditPaste");
    PasteEverywhere("Edit > Paste", [&](Target&) { mApplication->ChooseMenuItem(paste); });
}

TEST_F(PasteTest, ADropTakesTextAsTypedAndRefusesNothingToTake) {
    platform::TextArea& area = *mWindow->Area;
    area.Text("diary");
    EXPECT_EQ(EventSimulator::DropText(area, 300, 10, ""), EventSimulator::DropResult::Refused);
    EXPECT_EQ(area.Text(), "diary");
    EXPECT_NE(EventSimulator::DropText(area, 300, 10, " 🌙"), EventSimulator::DropResult::Refused);
    EXPECT_EQ(area.Text(), "diary 🌙");
}

}  // namespace
