/*
 * Keeps the solved days of each language as a line of ISO dates in the preferences and derives
 * state, streak and pay from it. Each query reads the list again through getSolvedDates, whose
 * sorted, duplicate-free result the binary searches and the use of back() as the newest day rely
 * on. recordSolve ties these together: it checks the state, extends the run, stores the list and
 * then pays.
 */
#include "goals/DailyProgress.h"

#include "popups/CoinFlight.h"

#include "engine/storage/Preferences.h"

#include <algorithm>
#include <sstream>

namespace {

std::string solvedKey(const std::string& language) { return "DailySolved_" + language; }

std::string bestKey(const std::string& language) { return "DailyBestStreak_" + language; }

// The run of consecutive solved days that ends at `last` (which must be solved).
int runEndingAt(const std::vector<DailyDate>& solved, const DailyDate& last) {
    // Walks back a day at a time until a gap: with the 1st, 3rd, 4th and 5th solved, the run
    // ending on the 5th is 3.
    int run = 0;
    DailyDate day = last;
    while (std::binary_search(solved.begin(), solved.end(), day)) {
        ++run;
        day = day.plusDays(-1);
    }
    return run;
}

void store(const std::string& language, const std::vector<DailyDate>& dates) {
    std::string text;
    // Drops the oldest dates beyond the limit. The best streak has its own key, so it survives
    // this trimming.
    const size_t from = dates.size() > DailyProgress::kKeptDates ? dates.size() - DailyProgress::kKeptDates : 0;
    for (size_t i = from; i < dates.size(); ++i) text += (text.empty() ? "" : " ") + dates[i].iso();
    engine::Preferences::getInstance()->setStringForKey(solvedKey(language), text);
}

} // namespace

std::vector<DailyDate> DailyProgress::getSolvedDates(const std::string& language) {
    std::istringstream in(engine::Preferences::getInstance()->getStringForKey(solvedKey(language)));
    std::vector<DailyDate> dates;
    std::string word;
    // The cap bounds the work on an overlong text; words that are not dates are skipped.
    while (in >> word && dates.size() < 4 * kKeptDates)
        if (auto date = DailyDate::parse(word)) dates.push_back(*date);
    // A hand-edited or damaged list is put back in order; duplicates count once.
    std::sort(dates.begin(), dates.end());
    dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
    return dates;
}

bool DailyProgress::isSolved(const std::string& language, const DailyDate& date) {
    const auto dates = getSolvedDates(language);
    return std::binary_search(dates.begin(), dates.end(), date);
}

DailyState DailyProgress::getState(const std::string& language, const DailyDate& today) {
    const auto dates = getSolvedDates(language);
    if (dates.empty() || dates.back() < today) return DailyState::Open;
    // Locked means that a later day is already solved while this one is not, as when the clock was
    // set back from the 10th to the 9th.
    return std::binary_search(dates.begin(), dates.end(), today) ? DailyState::Solved : DailyState::Locked;
}

int DailyProgress::getStreak(const std::string& language, const DailyDate& today) {
    const auto dates = getSolvedDates(language);
    // Yesterday's solve keeps the streak alive until today ends; a later solve (clock set back) still counts.
    if (dates.empty() || dates.back() < today.plusDays(-1)) return 0;
    return runEndingAt(dates, dates.back());
}

int DailyProgress::getBestStreak(const std::string& language) {
    // A missing or negative stored value counts as 0.
    return std::max(0, engine::Preferences::getInstance()->getIntegerForKey(bestKey(language), 0));
}

int DailyProgress::coinsForStreak(int streak) {
    // The first day of a streak pays the base alone; the clamp keeps a streak of 0 from lowering
    // it and limits the extra for long ones.
    return kBaseCoins + std::clamp((streak - 1) * kStreakStepCoins, 0, kMaxStreakCoins);
}

DailyProgress::Solve DailyProgress::recordSolve(const std::string& language, const DailyDate& date) {
    Solve solve;
    // A day that is solved or locked reports the current streaks and pays no coins.
    if (getState(language, date) != DailyState::Open) {
        solve.streak = getStreak(language, date);
        solve.bestStreak = getBestStreak(language);
        return solve;
    }
    auto dates = getSolvedDates(language);
    // An open day is later than every stored one, so appending keeps the list sorted for
    // runEndingAt.
    dates.push_back(date);
    solve.paid = true;
    // After solves on the 1st to 3rd, one on the 4th gives 4, while one on the 5th starts again at
    // 1.
    solve.streak = runEndingAt(dates, date);
    solve.bestStreak = std::max(solve.streak, getBestStreak(language));
    solve.coins = coinsForStreak(solve.streak);
    // The solve is on disk before the coins: a crash in between never lets the day pay twice.
    store(language, dates);
    engine::Preferences::getInstance()->setIntegerForKey(bestKey(language), solve.bestStreak);
    payCoins(solve.coins);
    return solve;
}
