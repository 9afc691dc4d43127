#pragma once

#include <string>

/// Month and weekday names of the play languages, from one table the desktop and the browser share (the
/// browser's ICU carries no locale data).
class CalendarNames {
public:
    /// Returns the stand-alone name of `month` (1-12) in `language` ("January", "जनवरी"); English for another
    /// language name, empty for another month.
    static std::string getMonthName(const std::string& language, int month);
    /// Returns the short stand-alone name of `weekday` (0 Monday to 6 Sunday) in `language` ("Mo", "सो").
    static std::string getWeekdayInitial(const std::string& language, int weekday);
};
