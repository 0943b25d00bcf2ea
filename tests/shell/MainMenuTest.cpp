/*
 * Checks the application's menu bar, built once by MainMenu::Instance, in three ways: against a
 * table of every menu and item, against the counts and uniqueness the windows depend on, and
 * through the accessors that find items in the bar installed on the application. Flatten turns the
 * item tree into rows in display order, so one comparison covers text, shortcut, kind and
 * auto-enable. The bar is shared by every test in the run, so a test that changes an item restores
 * it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop/Application.h"
#include "shell/MainMenu.h"
#include "support/InstalledApplication.h"

namespace {

using shell::MainMenu;
using Kind = platform::MenuItem::Kind;

// One row per menu or item, holding the top-level menu it belongs to and the fields the table
// checks.
struct Row {
    std::string Menu;
    std::string Name;
    std::string Text;
    std::string Shortcut;
    Kind ItemKind;
    bool AutoEnable;

    // Defaulted equality compares every field in declaration order, which lets EXPECT_EQ compare
    // whole rows.
    bool operator==(const Row&) const = default;
};

// Lets GoogleTest print a row that fails, showing the kind as its number.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.Menu << " | " << row.Name << " | \"" << row.Text << "\" | " << row.Shortcut
               << " | kind " << static_cast<int>(row.ItemKind) << " | auto " << row.AutoEnable;
}

// The bar as a table: each menu's own row, then its items'; an item's children follow it.
void Flatten(const platform::MenuItem& item, const std::string& menu, std::vector<Row>& rows) {
    // Depth-first: each child's row comes before its own children's rows, and all of them come
    // before its next sibling.
    for (int i = 0; i < item.Count(); ++i) {
        const auto child = item.Item(i);
        // At the top level menu is empty, so each menu names itself, and deeper items inherit the
        // top-level name. The Close item's child therefore gets a FileMenu row right after the row
        // for Close.
        rows.push_back({menu.empty() ? child->Name() : menu, child->Name(), child->Text(),
                        child->Shortcut(), child->ItemKind(), child->AutoEnable()});
        // Print Entry is hidden by the application's menu enabling once that has run.
        EXPECT_TRUE(child->Visible() || child->Name() == "FilePrint") << child->Name();
        Flatten(*child, menu.empty() ? child->Name() : menu, rows);
    }
}

TEST(MainMenuTest, HoldsEveryMenuAndItemWithItsTextShortcutAndFlags) {
    // The rows are in display order; separators and the unnamed entry carry the names the bar
    // gives them.
    const std::vector<Row> expected = {
        {"FileMenu", "FileMenu", "&File", "", Kind::Ordinary, true},
        {"FileMenu", "FileNewBook", "New Book", "", Kind::Ordinary, true},
        {"FileMenu", "FileRenameBook", "Rename Book", "", Kind::Ordinary, false},
        {"FileMenu", "UntitledSeparator", "-", "", Kind::Separator, true},
        {"FileMenu", "FileShowToday", "Show Today", "", Kind::Ordinary, true},
        {"FileMenu", "UntitledSeparator0", "-", "", Kind::Separator, true},
        {"FileMenu", "FilePrint", "Print Entry...", "Ctrl+Shift+P", Kind::Ordinary, true},
        {"FileMenu", "FilePrintRange", "Print...", "Ctrl+P", Kind::Ordinary, true},
        {"FileMenu", "UntitledMenu3", "-", "", Kind::Separator, true},
        {"FileMenu", "FileClose", "Close", "Ctrl+W", Kind::Ordinary, true},
        {"FileMenu", "Untitled0", "", "", Kind::Ordinary, true},
        {"FileMenu", "FileQuit", "Quit", "Ctrl+Q", Kind::Quit, true},
        {"EditMenu", "EditMenu", "&Edit", "", Kind::Ordinary, true},
        {"EditMenu", "EditUndo", "Undo", "Ctrl+Z", Kind::Ordinary, true},
        {"EditMenu", "EditRedo", "Redo", "Ctrl+Shift+Z", Kind::Ordinary, true},
        {"EditMenu", "UntitledMenu2", "-", "", Kind::Separator, true},
        {"EditMenu", "EditCut", "Cut", "Ctrl+X", Kind::Ordinary, true},
        {"EditMenu", "EditCopy", "Copy", "Ctrl+C", Kind::Ordinary, true},
        {"EditMenu", "EditPaste", "Paste", "Ctrl+V", Kind::Ordinary, true},
        {"EditMenu", "EditClear", "Clear", "", Kind::Ordinary, true},
        {"EditMenu", "EditSelectAll", "Select All", "Ctrl+A", Kind::Ordinary, true},
        {"EditMenu", "UntitledMenu1", "-", "", Kind::Separator, true},
        {"EditMenu", "EditFind", "Find", "Ctrl+F", Kind::Ordinary, true},
        {"EditMenu", "UntitledMenu0", "-", "", Kind::Separator, true},
        {"EditMenu", "FileSetupPassword", "Setup Password...", "", Kind::Ordinary, true},
        {"EditMenu", "EditPreferences", "Preferences...", "Ctrl+,", Kind::Preferences, true},
        {"StyleMenu", "StyleMenu", "Style", "", Kind::Ordinary, true},
        {"StyleMenu", "StyleBold", "Bold", "Ctrl+B", Kind::Ordinary, true},
        {"StyleMenu", "StyleItalic", "Italic", "Ctrl+I", Kind::Ordinary, true},
        {"StyleMenu", "StyleUnderline", "Underline", "Ctrl+U", Kind::Ordinary, true},
        {"HelpMenu", "HelpMenu", "Help", "", Kind::Ordinary, true},
        {"HelpMenu", "AppleAbout", "About Quillory", "", Kind::About, true},
        {"HelpMenu", "HelpVisitKestrelwick", "Visit Kestrelwick...", "", Kind::Ordinary, true},
        {"HelpMenu", "HelpQuilloryHelp", "Quillory Help", "Ctrl+?", Kind::Ordinary, true},
    };
    std::vector<Row> rows;
    Flatten(*MainMenu::Instance(), "", rows);
    // ASSERT stops the test before the loop when the counts differ, so expected is never indexed
    // past its end.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // Compared row by row, so a failure names each row that differs.
        EXPECT_EQ(rows[i], expected[i]) << "row " << i;
    }
}

TEST(MainMenuTest, ItsShapeIsTheOneTheWindowsRelyOn) {
    const auto bar = MainMenu::Instance();
    EXPECT_EQ(MainMenu::Instance(), bar) << "one bar for the whole run";
    EXPECT_EQ(bar->Count(), 4);
    // Thirteen Edit items: ten commands and three separators.
    EXPECT_EQ(bar->Child("EditMenu")->Count(), 13);
    const auto help = bar->Child("HelpMenu");
    ASSERT_EQ(help->Count(), 3);
    EXPECT_EQ(help->Item(0)->Text(), "About Quillory");
    EXPECT_EQ(help->Item(1)->Text(), "Visit Kestrelwick...");
    EXPECT_EQ(help->Item(2)->Text(), "Quillory Help");
    // Close has one child, the unnamed entry listed after it in the table.
    EXPECT_EQ(bar->Child("FileMenu")->Child("FileClose")->Count(), 1);

    std::set<std::string> shortcuts;
    std::set<std::string> names;
    std::vector<Row> rows;
    Flatten(*bar, "", rows);
    for (const Row& row : rows) {
        // insert reports false for a name already in the set, so any repeated name fails.
        EXPECT_TRUE(names.insert(row.Name).second) << row.Name << " is not unique";
        // Items without a shortcut are skipped, since many of them share the empty string.
        if (!row.Shortcut.empty()) {
            EXPECT_TRUE(shortcuts.insert(row.Shortcut).second) << row.Shortcut << " given twice";
        }
        EXPECT_EQ(row.Text.find("\xE2\x80\xA6"), std::string::npos) << "no ellipsis character";
    }
}

TEST(MainMenuTest, TheItemAccessorsLookInTheApplicationsBarAtAnyDepth) {
    // Before any application exists, the accessor returns null instead of failing.
    EXPECT_EQ(MainMenu::FilePrint(), nullptr) << "no application yet";
    const testing_support::InstalledApplication<> application;
    // The accessors look only in the bar installed on the application.
    application->MenuBar(MainMenu::Instance());
    const auto file = MainMenu::Instance()->Child("FileMenu");
    EXPECT_EQ(MainMenu::FileClose(), file->Child("FileClose"));
    const auto print = MainMenu::FilePrint();
    ASSERT_EQ(print, file->Child("FilePrint"));
    // Hidden, the item is still found; it is then shown again because the bar is shared with the
    // other tests.
    print->Visible(false);
    EXPECT_EQ(MainMenu::FilePrint(), print) << "hiding an item does not remove it";
    print->Visible(true);
}

}  // namespace
