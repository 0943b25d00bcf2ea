#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KitHostWindow.h"
#include "controls/RVSearchableMenu.h"

namespace {

using controls::RVSearchableMenu;
using kit_test::KitHostWindow;

// A size menu with rows 9, 10, 12 and 10 again; the owner counts its Change events.
class SearchableMenuTest : public ::testing::Test {
protected:
    SearchableMenuTest() {
        mWindow = kit_test::ShowHost<RVSearchableMenu>(80, 22, [this](RVSearchableMenu& menu) {
            for (const char* row : {"9", "10", "12", "10"}) {
                menu.AddRow(row);
            }
            menu.Change = [this] { ++mChanges; };
        });
    }
    ~SearchableMenuTest() override { mWindow->Close(); }

    RVSearchableMenu& Menu() { return *mWindow->Subject; }

    std::shared_ptr<KitHostWindow<RVSearchableMenu>> mWindow;
    int mChanges = 0;
};

TEST_F(SearchableMenuTest, AQuietSelectionHoldsBackOnlyTheChangeItCauses) {
    struct Case {
        int selectedBefore;
        std::string text;
        bool quiet;
        int selectedAfter;
        int changes;
    };
    const Case cases[] = {
        {0, "10", true, 1, 0},   // found: selected without telling the owner
        {0, "10", false, 1, 1},  // found, loud: the owner hears of it
        {2, "10", true, 1, 0},   // the first of two equal rows
        {0, "1", true, -1, 0},   // whole texts only: "1" is neither "10" nor "12"
        {0, "11", true, -1, 0},  // not found: no row
        {-1, "11", true, -1, 0}, {2, "11", false, -1, 1},
        {0, "9", true, 0, 0},  // already selected: nothing changes
        {0, "9", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.selectedBefore) + " \"" + c.text + "\"" +
                     (c.quiet ? " quiet" : ""));
        Menu().ListIndex(c.selectedBefore);
        mChanges = 0;
        Menu().SelectBySearch(c.text, c.quiet);
        EXPECT_EQ(Menu().ListIndex(), c.selectedAfter);
        EXPECT_EQ(mChanges, c.changes);
        // Whatever the search did, the user's next choice reaches the owner.
        mChanges = 0;
        Menu().ListIndex(c.selectedAfter == 2 ? 0 : 2);
        EXPECT_EQ(mChanges, 1);
    }
}

TEST_F(SearchableMenuTest, AQuietSelectionInsideTheOwnersChangeHandlerIsHeldBackToo) {
    std::vector<int> seen;
    Menu().Change = [&] {
        seen.push_back(Menu().ListIndex());
        if (Menu().ListIndex() == 2) {
            Menu().SelectBySearch("9", true);
        }
    };
    Menu().ListIndex(2);
    EXPECT_EQ(Menu().ListIndex(), 0);
    Menu().ListIndex(1);
    EXPECT_EQ(seen, (std::vector<int>{2, 1}));
}

TEST(SearchableMenuEmptyTest, AMenuWithoutRowsSelectsNothing) {
    int changes = 0;
    const auto window = kit_test::ShowHost<RVSearchableMenu>(
        80, 22, [&](RVSearchableMenu& menu) { menu.Change = [&] { ++changes; }; });
    window->Subject->SelectBySearch("10", true);
    window->Subject->SelectBySearch("", false);
    EXPECT_EQ(window->Subject->ListIndex(), -1);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(window->Subject->IsEventImplemented("Change"));
    window->Subject->Change = nullptr;
    EXPECT_FALSE(window->Subject->IsEventImplemented("Change"));
    window->Close();
}

}  // namespace
