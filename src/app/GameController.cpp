/*
 * Keeps settings as text in the preferences store and builds the day and rating rules on them. The
 * typed getters code their default the same way as a stored value, so a missing entry and a
 * present one go through the same parse. For the day rules, initLastDay() has to fill the last-day
 * members first, checkForRatePopUp() then compares them with today, and setTodayAsLastDay() comes
 * after it, because from then on today no longer counts as a new day. The rest is random numbers,
 * text splitting and display formats.
 */
#include "app/GameController.h"

#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

GameController* GameController::gameObject = nullptr;

namespace {
engine::Preferences* store() { return engine::Preferences::getInstance(); }

// localtime_r fills the caller's own struct, so the result does not sit in the static buffer that
// localtime shares.
std::tm localNow(std::time_t now) {
    std::tm parts{};
    localtime_r(&now, &parts);
    return parts;
}
} // namespace

GameController* GameController::getInstance() {
    if (!gameObject) {
        gameObject = new GameController();
        // Seeding here means that getRandom(), which needs the instance, cannot draw before the
        // seed is set.
        srand48(static_cast<long>(std::time(nullptr)));
    }
    return gameObject;
}

GameController::GameController() = default;

// --- Preferences --------------------------------------------------------------------------------------------------

void GameController::setBoolForKey(const char* key, bool value) {
    store()->setStringForKey(key, engine::formatString(value ? "%strue" : "%sfalse", key));
}

bool GameController::getBoolForKey(const char* key, bool defaultValue) {
    const std::string codedDefault = engine::formatString(defaultValue ? "%strue" : "%sfalse", key);
    // Only an exact match is true: for key "showrate" the text must be "showratetrue", so a bare
    // "true" or "1" reads as false.
    return store()->getStringForKey(key, codedDefault) == engine::formatString("%strue", key);
}

void GameController::setIntegerForKey(const char* key, int value) {
    store()->setStringForKey(key, engine::formatString("%d", value));
}

int GameController::getIntegerForKey(const char* key, int defaultValue) {
    std::istringstream stream(store()->getStringForKey(key, engine::formatString("%d", defaultValue)));
    int value = 0;
    // Leading digits are enough for success: "12abc" gives 12, while "abc" and empty text give 0
    // and not defaultValue, which serves only a missing entry.
    if (!(stream >> value)) return 0; // also an out-of-range number, which the stream clamps
    return value;
}

void GameController::setFloatForKey(const char* key, float value) {
    store()->setStringForKey(key, engine::formatString("%f", static_cast<double>(value)));
}

float GameController::getFloatForKey(const char* key, float defaultValue) {
    const std::string text = store()->getStringForKey(key, engine::formatString("%f", static_cast<double>(defaultValue)));
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

void GameController::setDoubleForKey(const char* key, double value) {
    // "%lf" writes six decimals, so smaller fractions are lost: 0.12345678 is stored as 0.123457.
    store()->setStringForKey(key, engine::formatString("%lf", value));
}

double GameController::getDoubleForKey(const char* key, double defaultValue) {
    const std::string text = store()->getStringForKey(key, engine::formatString("%lf", defaultValue));
    return std::strtod(text.c_str(), nullptr);
}

void GameController::setStringForKey(const char* key, const std::string& value) {
    store()->setStringForKey(key, value);
}

std::string GameController::getStringForKey(const char* key, const std::string& defaultValue) {
    return store()->getStringForKey(key, defaultValue);
}

// --- Days and rating ----------------------------------------------------------------------------------------------

void GameController::setTimeSource(std::function<std::time_t()> source) { m_timeSource = std::move(source); }

std::time_t GameController::currentTime() const { return m_timeSource ? m_timeSource() : std::time(nullptr); }

void GameController::initLastDay() {
    const std::tm today = localNow(currentTime());
    // On a first launch in 2024 tm_year is 124 and the default 123, so isDayHasPassed() returns
    // true at once. The defaults are not written to the store.
    m_iLastYear = getIntegerForKey("lastYear", today.tm_year - 1);
    m_iLastMonth = getIntegerForKey("lastMonth", today.tm_mon);
    m_iLastMDay = getIntegerForKey("lastMDay", today.tm_mday);
}

bool GameController::isDayHasPassed() {
    const std::tm today = localNow(currentTime());
    // A clock set back to an earlier year never counts as a new day.
    if (today.tm_year < m_iLastYear) return false;
    // The year is at least the stored one here. From 20 March to 5 April of one year the later
    // month decides, although 5 is less than 20; within one month the day decides.
    if (today.tm_mon >= m_iLastMonth) {
        return m_iLastMonth < today.tm_mon || m_iLastMDay < today.tm_mday || m_iLastYear < today.tm_year;
    }
    // An earlier month is a later day only across a year end: from 31 December 2023 to 1 January
    // 2024 month 0 is below 11, but 123 < 124 gives true.
    return m_iLastYear < today.tm_year;
}

void GameController::setTodayAsLastDay() {
    const std::tm today = localNow(currentTime());
    setIntegerForKey("lastYear", today.tm_year);
    setIntegerForKey("lastMonth", today.tm_mon);
    setIntegerForKey("lastMDay", today.tm_mday);
    // The members are updated with the store, so isDayHasPassed() is right without another
    // initLastDay().
    m_iLastYear = today.tm_year;
    m_iLastMonth = today.tm_mon;
    m_iLastMDay = today.tm_mday;
}

// The first launch of a new day restarts the count at 1 and later ones that day add 1. It does not
// move the last day itself, so until setTodayAsLastDay() runs, another call restarts the count
// again.
void GameController::checkForRatePopUp() {
    if (isDayHasPassed()) {
        setIntegerForKey("rateCounter", 1);
        setBoolForKey("showrate", false);
    } else {
        setIntegerForKey("rateCounter", getIntegerForKey("rateCounter", 0) + 1);
        setIntegerForKey("levelRate", 0);
    }
}

// --- Utilities ----------------------------------------------------------------------------------------------------

int GameController::getRandom(int min, int max) {
    // The span is computed wide so that min..max covering most of the int range does not overflow.
    const long long span = static_cast<long long>(max) - min + 1;
    // A max below min gives min, which also keeps the modulo from dividing by zero.
    if (span <= 0) return min;
    return static_cast<int>(min + lrand48() % span);
}

std::vector<std::string>& GameController::split(const std::string& text, char delimiter,
                                                std::vector<std::string>& out) {
    // Existing elements of out stay. "a,,b," adds "a", "" and "b"; empty text adds nothing.
    std::istringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, delimiter)) out.push_back(piece);
    return out;
}

std::vector<std::string> GameController::split(const std::string& text, char delimiter) {
    std::vector<std::string> out;
    split(text, delimiter, out);
    return out;
}

// The digit count picks the unit, K for thousand, L for lakh (100,000) and Cr for crore
// (10,000,000), and digits are cut, not rounded: 99999 gives "99.9 K", 1234567 gives "12.34 L" and
// 1234567890 gives "123 Cr". Up to four digits stay plain.
std::string GameController::getCoinsFormat(int coins) {
    const std::string s = engine::formatString("%d", coins);
    // The minus sign would count as a digit in the size below, so negative counts are returned
    // unshortened.
    if (coins < 0) return s;
    switch (s.size()) {
    case 5: return s.substr(0, 2) + "." + s.substr(2, 1) + " K";
    case 6: return s.substr(0, 1) + "." + s.substr(1, 1) + " L";
    case 7: return s.substr(0, 2) + "." + s.substr(2, 2) + " L";
    case 8: return s.substr(0, 1) + "." + s.substr(1, 2) + " Cr";
    case 9: return s.substr(0, 2) + "." + s.substr(2, 2) + " Cr";
    default: break;
    }
    if (s.size() >= 10) {
        // A thousand million and above: whole crores, so the counter never shows a misleading short form.
        return s.substr(0, s.size() - 7) + " Cr";
    }
    return s;
}

std::string GameController::getMonthName(int month) {
    static const char* const names[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // Months count from 0 as in tm_mon, so a tm value can be passed unchanged.
    if (month < 0 || month > 11) return "";
    return names[month];
}
