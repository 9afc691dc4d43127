#pragma once

#include "goals/DailyDate.h"

#include <string>
#include <vector>

/// Whether today's daily puzzle can be played.
enum class DailyState {
    Open,   ///< not solved yet: Play opens it
    Solved, ///< solved today
    Locked  ///< a later day is already solved (the clock was set back): nothing opens
};

/// The player's daily-puzzle record of one language: the solved dates ("DailySolved_<LANGUAGE>", ISO dates in
/// ascending order), the best streak ("DailyBestStreak_<LANGUAGE>") and the coins a solve pays. One solve per
/// date is stored and paid, whatever the clock does afterwards.
class DailyProgress {
public:
    /// Coins of every solve.
    static constexpr int kBaseCoins = 20;
    /// Extra coins per day of the streak before today's.
    static constexpr int kStreakStepCoins = 5;
    /// The streak bonus stops growing here.
    static constexpr int kMaxStreakCoins = 30;
    /// Solved dates kept per language (older ones drop off the calendar).
    static constexpr size_t kKeptDates = 800;

    /// What one solve did.
    struct Solve {
        bool paid = false; ///< false: the date was already solved or locked, nothing changed
        int coins = 0;
        int streak = 0;
        int bestStreak = 0;
    };

    /// Returns the solved dates of `language`, ascending (unreadable entries skipped).
    static std::vector<DailyDate> getSolvedDates(const std::string& language);
    /// Returns true when `date` is solved in `language`.
    static bool isSolved(const std::string& language, const DailyDate& date);
    /// Returns whether `today`'s puzzle can be played in `language`.
    static DailyState getState(const std::string& language, const DailyDate& today);
    /// Returns the days in a row solved up to today (or up to yesterday while today is open); 0 after a miss.
    static int getStreak(const std::string& language, const DailyDate& today);
    /// Returns the longest streak ever reached in `language`.
    static int getBestStreak(const std::string& language);
    /// Returns the coins a solve pays on the `streak`-th day in a row.
    static int coinsForStreak(int streak);
    /// Stores `date` solved and pays its coins, once; a solved or locked date changes nothing.
    static Solve recordSolve(const std::string& language, const DailyDate& date);
};
