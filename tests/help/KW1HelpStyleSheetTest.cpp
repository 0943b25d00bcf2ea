/*
 * Tests the defaults of KW1HelpStyle and how it compares looks, and the lookups of
 * KW1HelpStyleSheet: by name, by an example style, merging another sheet, and turning generic font
 * names into fonts. The helper Style builds a shared style with a given name, font and bold,
 * leaving the rest at their defaults.
 */
#include <gtest/gtest.h>

#include "help/KW1HelpStyleSheet.h"
#include "platform/formats/XMLDocument.h"

using help::KW1HelpStyle;
using help::KW1HelpStyleSheet;

namespace {

std::shared_ptr<KW1HelpStyle> Style(const std::string& name, const std::string& font,
                                    bool bold = false) {
    auto style = std::make_shared<KW1HelpStyle>();
    style->Name = name;
    style->TextFont = font;
    style->Bold = bold;
    return style;
}

}  // namespace

TEST(KW1HelpStyle, DefaultsAreSystemFontDefaultSizeBlackAndPlain) {
    const KW1HelpStyle style;
    EXPECT_EQ(style.TextFont, "System");
    EXPECT_EQ(style.TextSize, 0);
    EXPECT_EQ(style.TextColor, platform::Color{});
    EXPECT_EQ(style.Name, "");
    EXPECT_FALSE(style.Bold || style.Italic || style.Underline);
}

// isEqual ignores Name, but each of seven changes makes the styles unequal: bold, italic,
// underline, font case ("times" against "Times"), size, and the alpha or blue of the colour.
TEST(KW1HelpStyle, IsEqualComparesTheLookButNotTheName) {
    const auto base = Style("one", "Times", true);
    const auto renamed = Style("two", "Times", true);
    EXPECT_TRUE(base->isEqual(*renamed));

    const std::vector<std::function<void(KW1HelpStyle&)>> changes = {
        [](KW1HelpStyle& s) { s.Bold = false; },
        [](KW1HelpStyle& s) { s.Italic = true; },
        [](KW1HelpStyle& s) { s.Underline = true; },
        [](KW1HelpStyle& s) { s.TextFont = "times"; },
        [](KW1HelpStyle& s) { s.TextSize = 1; },
        [](KW1HelpStyle& s) { s.TextColor.Alpha = 1; },
        [](KW1HelpStyle& s) { s.TextColor.Blue = 1; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        // A fresh copy of base for each change, so exactly one field differs.
        KW1HelpStyle changed = *base;
        changes[i](changed);
        EXPECT_FALSE(base->isEqual(changed)) << "change " << i;
    }
}

// The lookup by name is case-sensitive and gives back the stored pointer itself, so "Body" misses.
// A miss gives a new default style on every call, which is not put into the sheet. Changing one
// such style touches neither another nor later lookups, and the sheet keeps its one style.
TEST(KW1HelpStyleSheet, FindRuleByNameGivesTheStoredStyleOrAFreshDefault) {
    KW1HelpStyleSheet sheet;
    const auto stored = Style("body", "Georgia");
    sheet.Style["body"] = stored;
    EXPECT_EQ(sheet.FindRule("body"), stored);
    EXPECT_EQ(sheet.FindRule("Body")->TextFont, "System");

    const auto first = sheet.FindRule("missing");
    const auto second = sheet.FindRule("missing");
    ASSERT_NE(first, second);
    first->TextFont = "Changed";
    EXPECT_EQ(second->TextFont, "System");
    EXPECT_EQ(sheet.FindRule("missing")->TextFont, "System");
    EXPECT_EQ(sheet.Style.size(), 1u);
}

// The lookup by example gives the stored style that isEqual matches, whatever its name. "plain"
// differs from the example only in bold, so it does not match. With no match, the example's own
// pointer comes back.
TEST(KW1HelpStyleSheet, FindRuleByExampleGivesAStoredLookAlikeOrTheExample) {
    KW1HelpStyleSheet sheet;
    const auto stored = Style("heading", "Times", true);
    sheet.Style["heading"] = stored;
    sheet.Style["plain"] = Style("plain", "Times");
    EXPECT_EQ(sheet.FindRule(Style("other name", "Times", true)), stored);
    const auto unmatched = Style("x", "Courier");
    EXPECT_EQ(sheet.FindRule(unmatched), unmatched);
}

// The other sheet's pointer is shared, not copied, for each name it holds; names found only in
// this sheet keep their styles.
TEST(KW1HelpStyleSheet, CombineSheetSharesTheOtherSheetsStylesAndKeepsTheRest) {
    KW1HelpStyleSheet sheet;
    sheet.Style["a"] = Style("a", "Old");
    sheet.Style["b"] = Style("b", "Kept");
    KW1HelpStyleSheet later;
    const auto replacement = Style("a", "New");
    later.Style["a"] = replacement;
    sheet.combineSheet(later);
    EXPECT_EQ(sheet.Style.at("a"), replacement);
    EXPECT_EQ(sheet.Style.at("b")->TextFont, "Kept");
}

// "" gives "System", "serif" gives "Times" and "sans-serif" gives "Helvetica". Any other name,
// "Serif" and "monospace" among them, comes back unchanged.
TEST(KW1HelpStyleSheet, FontFromNameResolvesGenericNames) {
    struct Case {
        std::string name, font;
    };
    for (const Case& c :
         {Case{"", "System"}, Case{"serif", "Times"}, Case{"sans-serif", "Helvetica"},
          Case{"Serif", "Serif"}, Case{"monospace", "monospace"}, Case{"Georgia", "Georgia"}}) {
        EXPECT_EQ(KW1HelpStyleSheet::fontFromName(c.name), c.font) << c.name;
    }
}
