#pragma once

#include <ctime>
#include <optional>
#include <string>

/// A calendar date of the proleptic Gregorian calendar, counted as days since 1970-01-01 (negative before).
/// The daily puzzle keys everything by it: the puzzle, the solved days and the streak.
class DailyDate {
public:
    /// 1970-01-01.
    DailyDate() = default;
    /// Returns the date `days` days after 1970-01-01.
    static DailyDate fromDayNumber(long days);
    /// Returns the date of year, month (1-12) and day (1-31); nothing when no such date exists.
    static std::optional<DailyDate> fromParts(int year, int month, int day);
    /// Reads an ISO date "YYYY-MM-DD" (exactly that form, years 1900 to 9999); nothing for anything else.
    static std::optional<DailyDate> parse(const std::string& iso);
    /// Returns the local calendar date of the moment `moment`.
    static DailyDate fromLocalTime(std::time_t moment);
    /// Returns the number of days in `month` (1-12) of `year`.
    static int daysInMonth(int year, int month);

    /// Returns the days since 1970-01-01.
    long dayNumber() const { return m_days; }
    /// Returns the year.
    int year() const;
    /// Returns the month, 1 to 12.
    int month() const;
    /// Returns the day of the month, 1 to 31.
    int day() const;
    /// Returns the weekday, 0 for Monday to 6 for Sunday.
    int weekday() const;
    /// Returns the date as "YYYY-MM-DD".
    std::string iso() const;
    /// Returns the date `days` days later (earlier for a negative count).
    DailyDate plusDays(long days) const { return fromDayNumber(m_days + days); }

    friend bool operator==(const DailyDate& a, const DailyDate& b) { return a.m_days == b.m_days; }
    friend bool operator!=(const DailyDate& a, const DailyDate& b) { return a.m_days != b.m_days; }
    friend bool operator<(const DailyDate& a, const DailyDate& b) { return a.m_days < b.m_days; }
    friend bool operator<=(const DailyDate& a, const DailyDate& b) { return a.m_days <= b.m_days; }
    friend bool operator>(const DailyDate& a, const DailyDate& b) { return a.m_days > b.m_days; }
    friend bool operator>=(const DailyDate& a, const DailyDate& b) { return a.m_days >= b.m_days; }

private:
    struct Parts {
        int year, month, day;
    };
    Parts parts() const;

    long m_days = 0;
};
