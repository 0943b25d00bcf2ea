#pragma once

#include <optional>
#include <string>

namespace platform {

// A moment as total seconds since 1904-01-01 00:00:00 in local wall-clock time. A day is always
// 86,400 seconds, so days compare the same in every season. Setting a field normalises overflow
// (day 0 is the last day of the month before; month 13 is January of the next year) and keeps
// the other fields.
class Date {
public:
    Date() = default;
    explicit Date(double totalSeconds) : mTotalSeconds(totalSeconds) {}
    static Date FromFields(int year, int month, int day, int hour = 0, int minute = 0,
                           double second = 0);

    double TotalSeconds() const { return mTotalSeconds; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // 1 = Sunday … 7 = Saturday.
    int DayOfWeek() const;
    // 1 = January 1st.
    int DayOfYear() const;

    void SetYear(int year);
    void SetMonth(int month);
    void SetDay(int day);
    void SetHour(int hour);
    void SetMinute(int minute);
    void SetSecond(int second);

    // The locale's short date with a four-digit year; Parse reads it back to the same day.
    std::string ShortDate() const;
    std::string LongDate() const;
    std::string ShortTime() const;
    // YYYY-MM-DD
    std::string SQLDate() const;
    // YYYY-MM-DD HH:MM:SS
    std::string SQLDateTime() const;

    // A date from a short-date text or an SQL date (time 00:00:00); none when it is neither.
    static std::optional<Date> Parse(const std::string& text);

    bool operator==(const Date& other) const { return mTotalSeconds == other.mTotalSeconds; }
    auto operator<=>(const Date& other) const { return mTotalSeconds <=> other.mTotalSeconds; }

private:
    struct Fields {
        int year, month, day, hour, minute;
        double second;
    };
    Fields Split() const;
    void Assign(const Fields& fields);
    // Sets one field and normalises the others around it.
    template <typename Field>
    void SetField(Field Fields::*field, int value);

    double mTotalSeconds = 0;
};

}  // namespace platform
