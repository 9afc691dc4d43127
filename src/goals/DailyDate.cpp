/*
 * Turns calendar dates into one signed day count and back, so that comparing dates or stepping
 * over days is plain integer arithmetic. Dates given as year, month and day pass through
 * fromParts, which validates them before daysFromCivil does its unchecked arithmetic. parts() is
 * the inverse, and year(), month(), day() and iso() each run it afresh instead of storing the
 * fields.
 */
#include "goals/DailyDate.h"

#include "engine/base/Log.h"

namespace {

// Days from 1970-01-01 to a civil date and back, without the C library's time zone or range limits.
long daysFromCivil(long y, unsigned m, unsigned d) {
    // January and February count as the last months of the year before, which puts the leap day at
    // the very end of the counted year.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: 1 March gives 0 and 1 January gives (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool readDigits(const std::string& text, size_t from, size_t count, int& out) {
    out = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

DailyDate DailyDate::fromDayNumber(long days) {
    DailyDate date;
    date.m_days = days;
    return date;
}

std::optional<DailyDate> DailyDate::fromParts(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    return fromDayNumber(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)));
}

std::optional<DailyDate> DailyDate::parse(const std::string& iso) {
    int year = 0, month = 0, day = 0;
    // The length is tested first because readDigits indexes the text without a bounds check of its
    // own.
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-' || !readDigits(iso, 0, 4, year) ||
        !readDigits(iso, 5, 2, month) || !readDigits(iso, 8, 2, day) || year < 1900)
        return std::nullopt;
    return fromParts(year, month, day);
}

DailyDate DailyDate::fromLocalTime(std::time_t moment) {
    std::tm parts{};
    // A moment that cannot be converted yields 1970-01-01.
    if (!localtime_r(&moment, &parts)) return {};
    return fromParts(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday).value_or(DailyDate());
}

int DailyDate::daysInMonth(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

DailyDate::Parts DailyDate::parts() const {
    const long z = m_days + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing: the era's last day, 146096, becomes 145999 and
    // gives year 399, where a bare division by 365 would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const long y = static_cast<long>(yoe) + era * 400 + (m <= 2);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

int DailyDate::year() const { return parts().year; }

int DailyDate::month() const { return parts().month; }

int DailyDate::day() const { return parts().day; }

int DailyDate::weekday() const {
    // 1970-01-01 was a Thursday (3 counting from Monday).
    const long w = (m_days + 3) % 7;
    // The remainder is negative before 1970: day -4 gives -1, which becomes 6, a Sunday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

std::string DailyDate::iso() const {
    const Parts p = parts();
    return engine::formatString("%04d-%02d-%02d", p.year, p.month, p.day);
}
