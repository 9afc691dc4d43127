#pragma once

#include <ctime>
#include <optional>
#include <string>

/// Moments stored as the C library's `ctime` text of local time, and the day rule that compares such a moment
/// with now. The text is written and read in the C locale so that a stored moment survives a change of the
/// user's locale.
class DayRule {
public:
    /// How long ago a stored moment lies, in whole days of the rule.
    enum class Elapsed {
        SameDay,   ///< at most 86 400 s, or in the future (the clock was set back)
        NextDay,   ///< from 86 401 s to 172 800 s
        MissedDays ///< more than 172 800 s, or a moment that cannot be read
    };

    /// Seconds in one day of the rule.
    static constexpr long long kDaySeconds = 86400;

    /// Returns `moment` as `ctime` text of local time ("Tue Mar  5 14:03:09 2024\n"); empty when out of range.
    static std::string formatMoment(std::time_t moment);
    /// Reads `ctime` text (the "%c" form of the C locale) as local time; nothing when it is no such moment.
    static std::optional<std::time_t> parseMoment(const std::string& text);
    /// Returns the seconds from the moment in `text` to `now` (negative when it lies ahead); nothing when unreadable.
    static std::optional<long long> secondsSince(const std::string& text, std::time_t now);
    /// Sorts elapsed seconds into the rule's three cases.
    static Elapsed classify(long long seconds);
    /// Sorts the moment in `text` against `now`; unreadable text counts as missed days.
    static Elapsed classifySince(const std::string& text, std::time_t now);
    /// Returns now from the game's clock (replaceable in tests through the central controller).
    static std::time_t now();
};
