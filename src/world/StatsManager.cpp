/*
 * Keeps the player's progress per language and country. Lasting values live in Preferences under
 * keys built from the country and me_Language, while the current state, locations, letters and
 * picker position are held in members for the run. LoadLevelMapData fills the country list and
 * writes the level and gift totals that the update methods use as caps. It has to come before
 * InitializeLaunchData and checkAllCountriesPlayed, which walk that list. getLevelSequencePosition
 * joins both kinds of data into one position across countries.
 */
#include "world/StatsManager.h"

#include "app/Globals.h"
#include "world/PlaceMapFile.h"

#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"

#include <algorithm>

using engine::formatString;

StatsManager* StatsManager::m_PtrStatsManager = nullptr;

const std::array<std::string, 10> StatsManager::kLanguages = {
    "ENGLISH", "HINDI", "KANNADA", "TELUGU", "TAMIL", "MALAYALAM", "MARATHI", "BANGLA", "ODIA", "GUJARATI"};

namespace {

engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

// Keys with a country part put the country before the language.
std::string countryKey(const char* pattern, const std::string& country, const std::string& language) {
    return formatString(pattern, country.c_str(), language.c_str());
}

// me_Language is read on each call, so after a language switch the same getter returns the new
// language's value without any reload.
std::string langKey(const char* pattern) { return formatString(pattern, me_Language.c_str()); }

std::string giftClaimedKey(const std::string& country, const std::string& language, int index) {
    return formatString("CountriesGiftsClaimed_%s_%s_%d", country.c_str(), language.c_str(), index);
}

} // namespace

StatsManager* StatsManager::getInstance() {
    // The instance is made on the first call and then reused, so the values held in members are
    // shared by its callers.
    if (!m_PtrStatsManager) m_PtrStatsManager = new StatsManager();
    return m_PtrStatsManager;
}

void StatsManager::setCurrentCountry(std::string country) { prefs()->setStringForKey(langKey("Country_%s"), country); }

std::string StatsManager::getCurrentCountry() const { return prefs()->getStringForKey(langKey("Country_%s")); }

void StatsManager::setNextUnlockCountry(std::string country) {
    prefs()->setStringForKey(langKey("NextCountry_%s"), country);
}

std::string StatsManager::getNextUnlockCountry() const { return prefs()->getStringForKey(langKey("NextCountry_%s")); }

int StatsManager::getLangUnlockedCountryCount() const {
    return prefs()->getIntegerForKey(langKey("countriesUnlockedCount_%s"));
}

void StatsManager::updateIsCountryPlayed(std::string country) {
    prefs()->setBoolForKey(countryKey("country_%s_%s", country, me_Language), true);
    prefs()->flush();
}

bool StatsManager::checkIsCountryPlayed(std::string country) const {
    return prefs()->getBoolForKey(countryKey("country_%s_%s", country, me_Language));
}

// An empty country list gives true, so the answer means something only after the level map data is
// loaded.
bool StatsManager::checkAllCountriesPlayed() const {
    for (const auto& country : m_countryList)
        if (!checkIsCountryPlayed(country)) return false;
    return true;
}

// Overwrites the entries of all ten languages, so calling it later puts each unlocked count back
// to 1.
void StatsManager::InitialUnlockedCountryForLanguages() {
    for (const auto& language : kLanguages)
        prefs()->setStringForKey("countriesUnlocked_" + language, language == "ENGLISH" ? "America" : "India");
    prefs()->flush();
    for (const auto& language : kLanguages) prefs()->setIntegerForKey("countriesUnlockedCount_" + language, 1);
    prefs()->flush();
}

int StatsManager::getTotalLevelCountForCountries(std::string country) const {
    return prefs()->getIntegerForKey(countryKey("countriesTotLevelCount_%s_%s", country, me_Language));
}

int StatsManager::getPlayedLevelCountForCountries(std::string country) const {
    return prefs()->getIntegerForKey(countryKey("countriesPlayedLevelCount_%s_%s", country, me_Language));
}

// The amount is ignored: each call adds one level. With a total of 40, a count of 39 becomes 40
// and further calls change nothing; a total of 0 leaves the count without a cap.
void StatsManager::updatePlayedLevelCountForCountries(std::string country, int /*amount*/) {
    const std::string key = countryKey("countriesPlayedLevelCount_%s_%s", country, me_Language);
    const int played = prefs()->getIntegerForKey(key);
    // A country has no more levels to complete than it has; a known total caps the count.
    const int total = getTotalLevelCountForCountries(country);
    if (total > 0 && played >= total) return;
    prefs()->setIntegerForKey(key, played + 1);
    prefs()->flush();
}

int StatsManager::getLangPlayedlevelCount() const { return prefs()->getIntegerForKey(langKey("levelNum%s")); }

// With set true, value is stored as given, past the cap if need be. With set false, value is
// ignored and the count goes up by one. The cap comes from the loaded map, so before loading the
// sum is 0 and does not limit.
void StatsManager::updateLangPlayedlevelCount(int value, bool set) {
    const std::string key = langKey("levelNum%s");
    const int current = prefs()->getIntegerForKey(key);
    // The journey's levels, all countries together, cap what one more completion can add.
    int journey = 0;
    for (const auto& country : m_countryList) journey += getLevelCountFromMap(country);
    if (!set && journey > 0 && current >= journey) return;
    prefs()->setIntegerForKey(key, set ? value : current + 1);
    prefs()->flush();
}

int StatsManager::getUnlockedGiftsCountInLangForCountries(std::string country) const {
    return prefs()->getIntegerForKey(countryKey("countriesGiftsUnlockCount_%s_%s", country, me_Language));
}

void StatsManager::updateUnlockedGiftsCountInLangForCountries(std::string country, int count) {
    // Never more gifts due than the country has.
    if (getTotalLevelCountForCountries(country) > 0) count = std::min(count, getTotalGiftCount(country));
    prefs()->setIntegerForKey(countryKey("countriesGiftsUnlockCount_%s_%s", country, me_Language), count);
    prefs()->flush();
}

int StatsManager::getTotalGiftCount(const std::string& country) const {
    return prefs()->getIntegerForKey(countryKey("countriesTotGiftsCount_%s_%s", country, me_Language));
}

bool StatsManager::getClaimedGiftInLangForCountries(std::string country, int index) const {
    return prefs()->getBoolForKey(giftClaimedKey(country, me_Language, index));
}

void StatsManager::updateIsClaimedGiftInLangForCountries(std::string country, int index) {
    // No flag for a gift the country does not have.
    if (index < 0 || (getTotalLevelCountForCountries(country) > 0 && index >= getTotalGiftCount(country))) return;
    prefs()->setBoolForKey(giftClaimedKey(country, me_Language, index), true);
    prefs()->flush();
}

int StatsManager::getLangBonusWordsCount() const { return prefs()->getIntegerForKey(langKey("BonusWordsCount_%s")); }

// The argument is a switch, not an amount: any nonzero value adds one word and 0 takes ten away.
// From 12, passing 5 gives 13 and passing 0 gives 2.
void StatsManager::updateLangBonusWordsCount(int add) {
    const std::string key = langKey("BonusWordsCount_%s");
    prefs()->setIntegerForKey(key, prefs()->getIntegerForKey(key) + (add != 0 ? 1 : -10));
    prefs()->flush();
}

void StatsManager::setCurrentState(std::string state) { m_strCurrentState = std::move(state); }

void StatsManager::setLocations(std::string previous, std::string current, std::string next) {
    m_strPrevLocation = std::move(previous);
    m_strCurLocation = std::move(current);
    m_strNxtLocation = std::move(next);
}

void StatsManager::setCurrentLevelLetters(std::string letters) { m_strCurrentLevelLetters = std::move(letters); }

// Kept in memory only. The index and the played list belong together: prepareCurrentCountry sets
// both from the same picker order, and getLevelSequencePosition combines them.
void StatsManager::setcurrentCountryindex(int index) { m_iCurrentCountryIndex = index; }

void StatsManager::setplayedCountriesArray(std::vector<std::string> countries) {
    m_playedCountries = std::move(countries);
}

// Adds the played levels of the countries before the current one to the index within it. With
// CurrLevel 4, country index 2 and played counts of 30 and 25, the position is 4 + 30 + 25 = 59.
int StatsManager::getLevelSequencePosition() const {
    // This key has no language or country part, so it holds the level stored last, whichever
    // country that was in.
    int position = prefs()->getIntegerForKey("CurrLevel");
    if (position < 0) position = getLangPlayedlevelCount();
    // The played list can be shorter than the index (a country chosen without the picker): count what is there.
    const size_t preceding = std::min(static_cast<size_t>(std::max(m_iCurrentCountryIndex, 0)), m_playedCountries.size());
    for (size_t i = 0; i < preceding; ++i) position += getPlayedLevelCountForCountries(m_playedCountries[i]);
    return position;
}

// A country that is not in the map gives 0, which the callers treat as no levels.
int StatsManager::getLevelCountFromMap(const std::string& country) const {
    const auto it = m_levelCountPerCountry.find(country);
    return it == m_levelCountPerCountry.end() ? 0 : it->second;
}

void StatsManager::LoadLevelMapData() { LoadLevelMapDataFromText(PlaceMapFile::readRegionsText()); }

bool StatsManager::LoadLevelMapDataFromText(const std::string& text) {
    rapidjson::Document doc;
    // Parsing goes into a local document first, so a failure returns before the country list or
    // the counts are touched.
    if (!PlaceMapFile::parse(text, doc)) return false;

    // Rebuilt rather than appended to, so a second load in one run cannot list a country twice.
    m_countryList = PlaceMapFile::countries(doc);
    m_levelCountPerCountry.clear();
    for (const auto& country : m_countryList)
        m_levelCountPerCountry[country] = PlaceMapFile::levelCount(doc, country);

    // Hundreds of keys: one write to disk, not one each.
    const engine::Preferences::Batch batch;
    for (const auto& country : m_countryList) {
        const int levels = getLevelCountFromMap(country);
        for (const auto& language : kLanguages) {
            prefs()->setIntegerForKey(countryKey("countriesTotLevelCount_%s_%s", country, language), levels);
            // One gift for every five full levels: 23 levels give 4. For India that comes to one
            // gift per state.
            prefs()->setIntegerForKey(countryKey("countriesTotGiftsCount_%s_%s", country, language), levels / 5);
        }
    }
    prefs()->flush();
    return true;
}

// Zeroes the progress of each country and language, once: the stored flag makes later calls return
// at once. The flag is set even when the country list is empty, so the map has to be loaded before
// the first call.
void StatsManager::InitializeLaunchData() {
    if (prefs()->getBoolForKey("once_for_data")) return;
    // Hundreds of keys, written while the language pop-up closes: one write to disk keeps the frame short.
    const engine::Preferences::Batch batch;
    prefs()->setBoolForKey("once_for_data", true);
    for (const auto& country : m_countryList) {
        const int levels = getLevelCountFromMap(country);
        for (const auto& language : kLanguages) {
            prefs()->setIntegerForKey(countryKey("countriesPlayedLevelCount_%s_%s", country, language), 0);
            prefs()->setBoolForKey(countryKey("country_%s_%s", country, language), false);
            prefs()->setIntegerForKey(countryKey("countriesGiftsUnlockCount_%s_%s", country, language), 0);
            // Flags are written for the same indices the gift total allows: 12 levels give 12 / 5
            // = 2, so gifts 0 and 1. Below 5 levels there is none.
            if (levels > 4)
                for (int gift = 0; gift < levels / 5; ++gift)
                    prefs()->setBoolForKey(giftClaimedKey(country, language, gift), false);
        }
    }
    prefs()->flush();
}
