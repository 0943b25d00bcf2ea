/*
 * Maps a Date's seconds since 1904 to calendar fields and back with day-count arithmetic on the
 * proleptic Gregorian calendar. The host locale is used only to display and parse text. Every
 * getter splits the whole value afresh. Every setter splits, changes one field and reassembles, so
 * Assign normalises months and days that overflow.
 */
#include "platform/values/Date.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

constexpr double kSecondsPerDay = 86400;

// Rounds toward negative infinity where / truncates toward zero: FloorDiv(-1, 12) is -1, not 0,
// which keeps month 0 and dates before the epoch right.
constexpr int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Counts the year from March, so the leap day falls last in it; January and February belong to
    // the year before.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // The day within that March-based year: March 1 is 0, and January 1 (m 1) gives (153 × 10 + 2)
    // / 5 = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The offset makes 1970-01-01 day 0 of the result.
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // The year within the 400-year era, corrected for the leap days every 4, 100 and 400 years.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February move back to the next civil year, undoing the March start.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Constant-initialised, so dates made by other static initialisers are right.
constexpr int64_t kEpochDays = DaysFromCivil(1904, 1, 1);

QDate ToQDate(const Date& date) {
    return QDate(date.Year(), date.Month(), date.Day());
}
// Only whole seconds reach the QTime; any fraction is dropped.
QTime ToQTime(const Date& date) {
    return QTime(date.Hour(), date.Minute(), date.Second());
}

std::string ToStd(const QString& text) {
    return text.toUtf8().toStdString();
}

// The locale's short date format, widened to a four-digit year so it parses back unchanged.
QString ShortDateFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // A format that already has four y's is left alone; otherwise dd/MM/yy becomes dd/MM/yyyy.
    if (!format.contains(QLatin1String("yyyy"))) {
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    return format;
}

}  // namespace

Date Date::FromFields(int year, int month, int day, int hour, int minute, double second) {
    Date date;
    date.Assign(Fields{year, month, day, hour, minute, second});
    return date;
}

Date::Fields Date::Split() const {
    // floor rather than truncation, so a moment before 1904 lands on the day before with a
    // positive remainder: -1 second is 1903-12-31 23:59:59.
    const double days = std::floor(mTotalSeconds / kSecondsPerDay);
    double rest = mTotalSeconds - days * kSecondsPerDay;
    Fields fields{};
    // Days since 1904 are shifted by the epoch's day number to count from 1970, as CivilFromDays
    // expects.
    CivilFromDays(static_cast<int64_t>(days) + kEpochDays, fields.year, fields.month, fields.day);
    fields.hour = static_cast<int>(rest / 3600);
    rest -= fields.hour * 3600.0;
    fields.minute = static_cast<int>(rest / 60);
    fields.second = rest - fields.minute * 60.0;
    return fields;
}

void Date::Assign(const Fields& f) {
    // Month 14 gives index 13, the year plus one and month 2; month 0 gives December of the year
    // before.
    const int64_t monthIndex = int64_t{f.month} - 1;
    const int64_t year = f.year + FloorDiv(monthIndex, 12);
    const int64_t month = monthIndex - FloorDiv(monthIndex, 12) * 12 + 1;
    // The day is added to the 1st of the normalised month, so day 0 is the last day of the month
    // before and day 32 runs into the next month.
    const int64_t days = DaysFromCivil(year, month, 1) + (int64_t{f.day} - 1) - kEpochDays;
    // Hours, minutes and seconds are added linearly, so out-of-range values carry into the next
    // day as well.
    mTotalSeconds =
        static_cast<double>(days) * kSecondsPerDay + f.hour * 3600.0 + f.minute * 60.0 + f.second;
}

int Date::Year() const {
    return Split().year;
}
int Date::Month() const {
    return Split().month;
}
int Date::Day() const {
    return Split().day;
}
int Date::Hour() const {
    return Split().hour;
}
int Date::Minute() const {
    return Split().minute;
}
int Date::Second() const {
    return static_cast<int>(Split().second);
}

int Date::DayOfWeek() const {
    // 1904-01-01 was a Friday (6).
    const auto days = static_cast<int64_t>(std::floor(mTotalSeconds / kSecondsPerDay));
    // The +7 makes a negative remainder positive before the last %; day 0 gives (0 + 7 + 5) % 7 +
    // 1 = 6, Friday.
    return static_cast<int>((days % 7 + 7 + 5) % 7) + 1;
}

int Date::DayOfYear() const {
    const Fields f = Split();
    // The difference between two day counts in the same year, plus one.
    return static_cast<int>(DaysFromCivil(f.year, f.month, f.day) - DaysFromCivil(f.year, 1, 1)) +
           1;
}

template <typename Field>
void Date::SetField(Field Fields::*field, int value) {
    // Every field comes from the current value, so setting day 31 while in February rolls over
    // into March.
    Fields f = Split();
    f.*field = value;
    Assign(f);
}

void Date::SetYear(int year) {
    SetField(&Fields::year, year);
}
void Date::SetMonth(int month) {
    SetField(&Fields::month, month);
}
void Date::SetDay(int day) {
    SetField(&Fields::day, day);
}
void Date::SetHour(int hour) {
    SetField(&Fields::hour, hour);
}
void Date::SetMinute(int minute) {
    SetField(&Fields::minute, minute);
}
void Date::SetSecond(int second) {
    // The int replaces the whole seconds field, so setting a second drops any fraction.
    SetField(&Fields::second, second);
}

std::string Date::ShortDate() const {
    return ToStd(QLocale().toString(ToQDate(*this), ShortDateFormat()));
}
std::string Date::LongDate() const {
    return ToStd(QLocale().toString(ToQDate(*this), QLocale::LongFormat));
}
std::string Date::ShortTime() const {
    return ToStd(QLocale().toString(ToQTime(*this), QLocale::ShortFormat));
}

std::string Date::SQLDate() const {
    const Fields f = Split();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", f.year, f.month, f.day);
    return text;
}

std::string Date::SQLDateTime() const {
    const Fields f = Split();
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day,
                  f.hour, f.minute, static_cast<int>(f.second));
    return text;
}

std::optional<Date> Date::Parse(const std::string& text) {
    // Surrounding white space is ignored.
    const QString trimmed =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
    // The locale's short format is tried first, then the SQL form; the first valid reading wins
    // and carries no time of day.
    for (const QString& format : {ShortDateFormat(), QString("yyyy-MM-dd")}) {
        const QDate parsed = QLocale().toDate(trimmed, format);
        if (parsed.isValid()) {
            return FromFields(parsed.year(), parsed.month(), parsed.day());
        }
    }
    return std::nullopt;
}

}  // namespace platform
