/*
 * Tests the in-memory side of the preferences store with no file attached. It covers defaults for
 * absent keys, typed setters and getters, how number text is parsed, how keys are matched, and how
 * a window's geometry is saved to and restored from a "<name>.window" string. FakeWindow stands in
 * for a window and holds each geometry value in a public field that its getters return and its
 * setters overwrite. A test can therefore set a starting state and then read exactly what the
 * store changed.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/runtime/WindowGeometry.h"
#include "prefs/RPreferences.h"

using platform::Color;
using platform::Date;
using prefs::RPreferences;

namespace {

struct FakeWindow final : platform::WindowGeometry {
    int left = 0, top = 0, width = 0, height = 0, minWidth = 0, minHeight = 0;

    int Left() const override { return left; }
    int Top() const override { return top; }
    int Width() const override { return width; }
    int Height() const override { return height; }
    int MinWidth() const override { return minWidth; }
    int MinHeight() const override { return minHeight; }
    void SetLeft(int value) override { left = value; }
    void SetTop(int value) override { top = value; }
    void SetWidth(int value) override { width = value; }
    void SetHeight(int value) override { height = value; }
};

}  // namespace

TEST(PreferencesStore, MissingKeysGiveTheDefaults) {
    // A fresh store holds no record, so every getter returns its default; GetColor without a
    // default gives black and GetDate without one gives no date.
    const RPreferences store;
    EXPECT_EQ(store.GetString("defaultTextFont", "System"), "System");
    EXPECT_EQ(store.GetNumber("defaultTextFontSize", 12), 12);
    EXPECT_TRUE(store.GetBoolean("browseall", true));
    EXPECT_EQ(store.GetColor("c"), Color::RGB(0, 0, 0));
    EXPECT_EQ(store.GetColor("c", Color::RGB(1, 2, 3)), Color::RGB(1, 2, 3));
    EXPECT_EQ(store.GetDate("d"), std::nullopt);
    EXPECT_EQ(store.GetDate("d", Date(77)), Date(77));
    EXPECT_FALSE(store.KeyExists("browseall"));
    EXPECT_EQ(store.GetDataFromKey("browseall"), nullptr);
    EXPECT_FALSE(store.isChanged());
}

TEST(PreferencesStore, TypedValuesComeBack) {
    RPreferences store;
    store.SetString("defaultTextFont", "Helvetica");
    store.SetNumber("defaultTextFontSize", 14);
    store.SetNumber("big", -9007199254740992);
    store.SetBoolean("browseall", true);
    store.SetColor("colour", Color::RGB(200, 100, 0));
    store.SetDate("when", Date::FromFields(2026, 5, 17, 8, 30));
    EXPECT_EQ(store.GetString("defaultTextFont", ""), "Helvetica");
    EXPECT_EQ(store.GetNumber("defaultTextFontSize", 0), 14);
    EXPECT_EQ(store.GetNumber("big", 0), -9007199254740992);
    EXPECT_TRUE(store.GetBoolean("browseall", false));
    EXPECT_EQ(store.GetColor("colour"), Color::RGB(200, 100, 0));
    EXPECT_EQ(store.GetDate("when"), Date::FromFields(2026, 5, 17, 8, 30));
    // Setting any value marks the store changed.
    EXPECT_TRUE(store.isChanged());
}

TEST(PreferencesStore, NumbersAreTruncatedAndHeldInRange) {
    struct Case {
        std::string text;
        int64_t expected;
    };
    // Number text is truncated toward zero, so 12.9 becomes 12 and -3.7 becomes -3. Empty or
    // non-numeric text reads as 0 rather than the default 5. Values beyond int64 clamp to its
    // maximum or minimum, even with 400 digits.
    for (const Case& c : {
             Case{"12.9", 12},
             Case{"-3.7", -3},
             Case{"", 0},
             Case{"abc", 0},
             Case{"99999999999999999999999", std::numeric_limits<int64_t>::max()},
             Case{"-99999999999999999999999", std::numeric_limits<int64_t>::min()},
             Case{std::string(400, '9'), std::numeric_limits<int64_t>::max()},
         }) {
        RPreferences store;
        store.SetString("n", c.text);
        EXPECT_EQ(store.GetNumber("n", 5), c.expected) << c.text;
    }
}

TEST(PreferencesStore, PresentKeysIgnoreTheDefault) {
    RPreferences store;
    // Once a key exists, its text decides: "0" reads as false, and an empty value reads as an
    // empty string or as black, never as the default.
    store.SetString("flag", "0");
    EXPECT_FALSE(store.GetBoolean("flag", true));
    store.SetString("empty", "");
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    EXPECT_EQ(store.GetColor("empty", Color::RGB(9, 9, 9)), Color::RGB(0, 0, 0));
}

TEST(PreferencesStore, KeysAreComparedWhole) {
    // Keys match exactly, with case and leading spaces counted, so these three calls make three
    // records.
    RPreferences store;
    store.SetString("key", "lower");
    store.SetString("Key", "upper");
    store.SetString(" key", "padded");
    EXPECT_EQ(store.GetAllData().size(), 3u);
    EXPECT_EQ(store.GetString("key", ""), "lower");
    EXPECT_EQ(store.GetString("Key", ""), "upper");
}

TEST(PreferencesStore, CreateNewPreferenceDataAppendsOnce) {
    RPreferences store;
    store.SetString("first", "1");
    // Appends a record for a new key and returns it; asked again for the same key, it returns that
    // record and adds none.
    const auto record = store.CreateNewPreferenceData("second");
    ASSERT_EQ(store.GetAllData().size(), 2u);
    EXPECT_EQ(store.GetAllData().back(), record);
    EXPECT_EQ(record->GetKey(), "second");
    EXPECT_EQ(store.CreateNewPreferenceData("second"), record);
    EXPECT_EQ(store.GetAllData().size(), 2u);
}

TEST(PreferencesStore, TheFirstOfRepeatedKeysIsReadAndChanged) {
    RPreferences store;
    auto& data = store.GetAllData();
    // Records are pushed straight into the list that GetAllData exposes, to build a duplicate key
    // that the setters would not create.
    for (const char* text : {R"(<RPReferenceData0100 key="k" value="first">)",
                             R"(<RPReferenceData0100 key="k" value="second">)"}) {
        data.push_back(std::make_shared<prefs::RPreferenceData>(text));
    }
    // Both lookup and change go to the first record with the key; the later one is left as it was.
    EXPECT_EQ(store.GetString("k", ""), "first");
    store.SetString("k", "changed");
    EXPECT_EQ(data[0]->GetString(), "changed");
    EXPECT_EQ(data[1]->GetString(), "second");
}

TEST(PreferencesStore, SaveWindowLocation) {
    RPreferences store;
    FakeWindow window;
    // Saves "left,top,width,height" as a String record; with the third argument true, only
    // "left,top" is saved.
    window.left = 100, window.top = 80, window.width = 900, window.height = 700;
    store.SaveWindowLocation(window, "MainWindow");
    EXPECT_EQ(store.GetString("MainWindow.window", ""), "100,80,900,700");
    EXPECT_EQ(store.GetDataFromKey("MainWindow.window")->GetType(), "String");
    store.SaveWindowLocation(window, "PreferencesWindow", true);
    EXPECT_EQ(store.GetString("PreferencesWindow.window", ""), "100,80");

    // A left or top of -32000 skips the save, so the earlier value stays, while other negative
    // positions such as -20,-5 are saved.
    window.left = -32000;
    store.SaveWindowLocation(window, "MainWindow");
    window.left = 5, window.top = -32000;
    store.SaveWindowLocation(window, "MainWindow");
    EXPECT_EQ(store.GetString("MainWindow.window", ""), "100,80,900,700");

    window.left = -20, window.top = -5;
    store.SaveWindowLocation(window, "Other");
    EXPECT_EQ(store.GetString("Other.window", ""), "-20,-5,900,700");
}

TEST(PreferencesStore, RestoreWindowLocation) {
    struct Case {
        std::string stored;
        int left, top, width, height;
    };
    // The window starts at 1,2 sized 500 by 400 with a minimum of 400 by 300.
    for (const Case& c : {
             // A negative top, or a -32000 position, leaves the window untouched. Two, three or
             // five fields move the window but keep its size. Sizes below the minimum rise to 400
             // by 300, and fractions truncate. Missing or non-numeric parts read as 0, so "" moves
             // the window to 0,0, and "x,y,z,w" also drops the size to the minimum. A huge left
             // and width clamp to the int maximum, and a huge negative height ends at the minimum
             // of 300.
             Case{"10,20,800,600", 10, 20, 800, 600},
             Case{"10,-5,800,600", 1, 2, 500, 400},
             Case{"-32000,-32000,800,600", 1, 2, 500, 400},
             Case{"10,20", 10, 20, 500, 400},
             Case{"10,20,100,50", 10, 20, 400, 300},
             Case{"10,20,800", 10, 20, 500, 400},
             Case{"10,20,800,600,7", 10, 20, 500, 400},
             Case{"10.9,20.2,800.7,600.5", 10, 20, 800, 600},
             Case{"", 0, 0, 500, 400},
             Case{"x,y,z,w", 0, 0, 400, 300},
             Case{"99999999999,5,99999999999,-99999999999", 2147483647, 5, 2147483647, 300},
         }) {
        RPreferences store;
        store.SetString("W.window", c.stored);
        FakeWindow window;
        window.left = 1, window.top = 2, window.width = 500, window.height = 400;
        window.minWidth = 400, window.minHeight = 300;
        store.RestoreWindowLocation(window, "W");
        EXPECT_EQ(window.left, c.left) << c.stored;
        EXPECT_EQ(window.top, c.top) << c.stored;
        EXPECT_EQ(window.width, c.width) << c.stored;
        EXPECT_EQ(window.height, c.height) << c.stored;
    }

    // With no record for the window, restoring changes nothing.
    RPreferences empty;
    FakeWindow untouched;
    untouched.left = 7;
    empty.RestoreWindowLocation(untouched, "W");
    EXPECT_EQ(untouched.left, 7);
}
