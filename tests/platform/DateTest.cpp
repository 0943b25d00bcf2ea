/*
 * Tests Date: seconds counted from the start of 1904, the field getters, setters that carry
 * overflow into the next field, the text forms, and Parse.
 */
#include <gtest/gtest.h>

#include "platform/values/Date.h"

using platform::Date;

TEST(Date, TotalSecondsCountFromTheStartOf1904) {
    EXPECT_EQ(Date::FromFields(1904, 1, 1).TotalSeconds(), 0);
    // One day and one second past the epoch gives 86400 + 1 = 86401.
    EXPECT_EQ(Date::FromFields(1904, 1, 2, 0, 0, 1).TotalSeconds(), 86401);
    const Date date = Date::FromFields(2026, 12, 12, 14, 30, 5);
    EXPECT_EQ(date.Year(), 2026);
    EXPECT_EQ(date.Month(), 12);
    EXPECT_EQ(date.Day(), 12);
    EXPECT_EQ(date.Hour(), 14);
    EXPECT_EQ(date.Minute(), 30);
    EXPECT_EQ(date.Second(), 5);
    EXPECT_EQ(date.DayOfWeek(), 7);  // a Saturday
    // 31 days of January plus 28 of February make March 1 day 60.
    EXPECT_EQ(Date::FromFields(2026, 3, 1).DayOfYear(), 60);
    // Every day is 86,400 seconds, also across a change of summer time.
    EXPECT_EQ(
        Date::FromFields(2026, 3, 30).TotalSeconds() - Date::FromFields(2026, 3, 29).TotalSeconds(),
        86400);
}

TEST(Date, SettingAFieldNormalisesOverflowAndKeepsTheTime) {
    struct Case {
        int day, month;
        std::string expected;
    };
    // Each case sets the month and then the day on June 15, 2024 09:45. Day 0 of March is February
    // 29 of the leap year, month 13 is January 2025 and month 0 is December 2023. Day -1 of
    // January is December 30.
    for (const Case& c :
         {Case{0, 3, "2024-02-29"}, Case{32, 12, "2025-01-01"}, Case{1, 13, "2025-01-01"},
          Case{1, 0, "2023-12-01"}, Case{-1, 1, "2023-12-30"}}) {
        Date date = Date::FromFields(2024, 6, 15, 9, 45);
        date.SetMonth(c.month);
        date.SetDay(c.day);
        EXPECT_EQ(date.SQLDate(), c.expected) << c.day << "/" << c.month;
        EXPECT_EQ(date.Hour(), 9);
        EXPECT_EQ(date.Minute(), 45);
    }
}

TEST(Date, EachSetterChangesItsOwnFieldAndKeepsTheOthers) {
    const struct {
        void (Date::*Set)(int);
        int Value;
        const char* Expected;
    } cases[] = {
        {&Date::SetYear, 2030, "2030-06-15 09:45:30"},
        {&Date::SetMonth, 2, "2024-02-15 09:45:30"},
        {&Date::SetDay, 1, "2024-06-01 09:45:30"},
        {&Date::SetHour, 23, "2024-06-15 23:45:30"},
        {&Date::SetMinute, 0, "2024-06-15 09:00:30"},
        {&Date::SetSecond, 61, "2024-06-15 09:46:01"},
    };
    // SetSecond(61) carries into the minute: 09:45:00 plus 61 seconds is 09:46:01.
    for (const auto& example : cases) {
        Date date = Date::FromFields(2024, 6, 15, 9, 45, 30);
        (date.*example.Set)(example.Value);
        EXPECT_EQ(date.SQLDateTime(), example.Expected);
    }
}

TEST(Date, TextFormsAndParsingBack) {
    const Date date = Date::FromFields(2026, 12, 12, 14, 30);
    EXPECT_EQ(date.SQLDate(), "2026-12-12");
    EXPECT_EQ(date.SQLDateTime(), "2026-12-12 14:30:00");
    EXPECT_EQ(date.ShortDate(), "12/12/2026");
    EXPECT_EQ(date.LongDate(), "Saturday, December 12, 2026");
    EXPECT_NE(date.ShortTime().find("2:30"), std::string::npos);
    for (const std::string& text : {date.ShortDate(), date.SQLDate()}) {
        const auto parsed = Date::Parse(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->SQLDate(), "2026-12-12");
    }
    EXPECT_EQ(Date::Parse("1/2/0033")->Year(), 33);  // a four-digit year is taken as written
    EXPECT_FALSE(Date::Parse("not a date"));
    // Month 13 and day 45 make Parse fail, rather than rolling over the way the setters do.
    EXPECT_FALSE(Date::Parse("13/45/2026"));
}
