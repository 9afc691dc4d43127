#pragma once

#include "goals/DailyDate.h"

#include <optional>
#include <string>

struct LevelContent;

/// The puzzle of the day: one level per language and calendar date, the same for every player. The levels
/// come from the language's shipped pool ("Data/Daily/<name>_Daily.json", the journey's format); a date takes
/// the entry at its days since 2027-01-01 modulo the pool's size, so no puzzle returns within as many days as the
/// pool holds (a year, or all the checked word lists give). Also keeps which date the game screen is playing.
class DailyPuzzle {
public:
    /// Returns the pool asset of `language`; English's for an unknown name.
    static std::string getPoolFile(const std::string& language);
    /// Returns the number of levels in the language's pool (0 when it cannot be read).
    static int getPoolSize(const std::string& language);
    /// Returns the pool entry that `date` plays in `language` (-1 without a pool).
    static int getPoolIndex(const std::string& language, const DailyDate& date);
    /// Reads the level of `date` in `language` into `out`; false (out untouched) without a usable pool.
    static bool load(const std::string& language, const DailyDate& date, LevelContent& out);
    /// Returns the date's puzzle as one JSON line {"date","language","letters":[…],"answers":[…]} (empty
    /// without a pool).
    static std::string dumpJson(const std::string& language, const DailyDate& date);

    /// Returns today: the local calendar date of the game's clock, or the review option's date.
    static DailyDate today();
    /// Makes `date` today whatever the clock says (review option); nothing returns to the clock.
    static void setTodayOverride(std::optional<DailyDate> date);

    /// The next game screen plays the puzzle of `date` in the current language instead of a journey level.
    static void beginPlay(const DailyDate& date);
    /// Back to the journey: the next game screen plays the level map's level.
    static void endPlay();
    /// Returns true while a daily puzzle is being played.
    static bool isPlaying();
    /// Returns the date being played (meaningful while `isPlaying`).
    static DailyDate getPlayingDate();
    /// Returns the language of the puzzle being played: its solve counts there even if the language changes meanwhile.
    static const std::string& getPlayingLanguage();
    /// Returns the seconds of game time since the puzzle's screen opened (see `markStart`).
    static int getSecondsTaken();
    /// Notes the game time at which the puzzle's screen opened.
    static void markStart();
};
