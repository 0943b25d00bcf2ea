#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/desktop/PrinterSurface.h"
#include "platform/runtime/MessageDialog.h"
#include "platform/runtime/ModalPresenter.h"

namespace testing_support {

// Stands in for everything modal while it lives: records what was shown and answers from the
// test's script, in order. A request without a scripted answer of its kind fails the test (and
// is cancelled) instead of blocking.
class ScriptedPresenter final : public platform::ModalPresenter {
public:
    struct Shown {
        // "message", "dialog", "window", "color", "save", "popup" or "printer".
        std::string Kind;
        // The message; a window's title; the colour prompt; the suggested file name.
        std::string Message;
        // The explanation; the folder a save dialog opens in.
        std::string Explanation;
        platform::MessageDialog::IconKind Icon = platform::MessageDialog::IconKind::Note;
        // Visible buttons (action, cancel, alternate); the save dialog's type names; the pop-up
        // menu's item texts.
        std::vector<std::string> Captions;
        // Where a pop-up menu opened on the screen.
        int ScreenX = 0;
        int ScreenY = 0;
        // A dialog's default button, which Return pushes: its caption, "" without one.
        std::string DefaultCaption = "";
    };

    // Acts on a modal window as the user would (types, pushes a button that closes it). The
    // window is closed afterwards if the action left it open.
    using WindowAction = std::function<void(platform::Window&)>;

    ScriptedPresenter();
    ~ScriptedPresenter() override;

    // The answer to the next message dialog.
    void Answer(platform::MessageDialog::Choice choice) { mScript.emplace_back(choice); }
    void AnswerWindow(WindowAction action) { mScript.emplace_back(std::move(action)); }
    // The colour picked; nothing cancels.
    void AnswerColor(std::optional<platform::Color> color) {
        mScript.emplace_back(ColorAnswer{color, {}});
    }
    // The colour picked once during has run while the picker was up.
    void AnswerColorAfter(std::function<void()> during, std::optional<platform::Color> color) {
        mScript.emplace_back(ColorAnswer{color, std::move(during)});
    }
    // Runs while the next plain message is up, as the program's events (a timer among them) run
    // under a real message box.
    void WhileNextMessage(std::function<void()> during) { mWhileMessage = std::move(during); }
    // The file chosen in a save dialog; nothing cancels.
    void AnswerSave(std::optional<platform::FolderItem> file) {
        mScript.emplace_back(SaveAnswer{std::move(file)});
    }
    // The text of the pop-up menu item chosen; nothing dismisses the menu.
    void AnswerPopUp(std::optional<std::string> itemText) {
        mScript.emplace_back(PopUpAnswer{std::move(itemText), std::nullopt});
    }
    // The pop-up menu item chosen by its place among the items shown, for items of one text.
    void AnswerPopUpItem(size_t index) { mScript.emplace_back(PopUpAnswer{std::nullopt, index}); }
    // printing: the pages the printer dialog answers with (a PDF printer); nullptr cancels.
    void AnswerPrinter(std::shared_ptr<platform::PrinterSurface> surface) {
        mScript.emplace_back(PrinterAnswer{std::move(surface)});
    }

    // Makes up the answers that the script does not give, as a user trying things at random
    // would: the colour picker, the save and the printer dialogs are cancelled. Without an
    // improviser an unscripted request fails the test.
    struct Improviser {
        std::function<platform::MessageDialog::Choice(const platform::MessageDialog&)> Dialog;
        WindowAction Window;
        // The text of the item chosen among the items' texts; nothing dismisses the menu.
        std::function<std::optional<std::string>(const std::vector<std::string>&)> PopUp;
    };
    void Improvise(Improviser improviser) { mImproviser = std::move(improviser); }

    const std::vector<Shown>& Log() const { return mLog; }
    // The texts of the items that carried a check mark, for each pop-up menu in order.
    const std::vector<std::vector<std::string>>& CheckedItems() const { return mCheckedItems; }
    // The colour each colour picker opened on, in order.
    const std::vector<platform::Color>& PickerColors() const { return mPickerColors; }
    // The texts of the plain message boxes, in order.
    std::vector<std::string> Messages() const;
    int Beeps() const { return mBeeps; }
    void Clear();

    void ShowMessage(const std::string& text) override;
    platform::MessageDialog::Choice ShowDialog(const platform::MessageDialog& dialog) override;
    void Beep() override { ++mBeeps; }
    void ShowModalWindow(platform::Window& window, platform::Window* parent) override;
    std::optional<platform::Color> PickColor(platform::Color initial,
                                             const std::string& prompt) override;
    std::optional<platform::FolderItem> SaveFile(const std::vector<platform::FileType>& types,
                                                 const platform::FolderItem& suggested) override;
    std::shared_ptr<platform::MenuItem> PopUpMenu(platform::MenuItem& menu, int screenX,
                                                  int screenY) override;
    std::shared_ptr<platform::PrinterSurface> ShowPrinterDialog() override;

private:
    struct ColorAnswer {
        std::optional<platform::Color> Value;
        std::function<void()> During;
    };
    struct SaveAnswer {
        std::optional<platform::FolderItem> Value;
    };
    struct PopUpAnswer {
        std::optional<std::string> Value;
        std::optional<size_t> Index;
    };
    struct PrinterAnswer {
        std::shared_ptr<platform::PrinterSurface> Value;
    };
    using Scripted = std::variant<platform::MessageDialog::Choice, WindowAction, ColorAnswer,
                                  SaveAnswer, PopUpAnswer, PrinterAnswer>;

    // The next scripted answer if it is of kind T; fails the test otherwise, unless an improviser
    // answers instead (nothing then).
    template <typename T>
    std::optional<T> Next(const std::string& request);

    std::vector<Shown> mLog;
    std::vector<std::vector<std::string>> mCheckedItems;
    std::vector<platform::Color> mPickerColors;
    std::deque<Scripted> mScript;
    std::optional<Improviser> mImproviser;
    std::function<void()> mWhileMessage;
    int mBeeps = 0;
};

}  // namespace testing_support
