#pragma once

#include <string>

/// Month and weekday names of the play languages, from ICU's locale data (the game's own strings hold none).
class CalendarNames {
public:
    /// Returns the stand-alone name of `month` (1-12) in `language` ("January", "जनवरी"); English when ICU has
    /// nothing for the language.
    static std::string getMonthName(const std::string& language, int month);
    /// Returns the shortest stand-alone name of `weekday` (0 Monday to 6 Sunday) in `language` ("M", "सो").
    static std::string getWeekdayInitial(const std::string& language, int weekday);
};
