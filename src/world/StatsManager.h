#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

/// The player's journey through the world, kept separately for each language: countries, unlocks, completed
/// levels, gift boxes and the bonus-word counter. Everything but the place map's counts and the values of the
/// level being played lives in the preferences store, under keys that embed the language (and the country).
class StatsManager {
public:
    /// The ten language names, in the order every all-language loop uses.
    static const std::array<std::string, 10> kLanguages;

    /// Returns the singleton, creating it on first use; it is never destroyed.
    static StatsManager* getInstance();
    virtual ~StatsManager() = default;

    // --- Country choice and unlocks ---------------------------------------------------------------------------

    /// Stores the country last chosen on the country picker ("Country_%s").
    void setCurrentCountry(std::string country);
    /// Returns the country last chosen on the country picker, empty when none.
    std::string getCurrentCountry() const;
    /// Stores the first country not yet unlocked ("NextCountry_%s").
    void setNextUnlockCountry(std::string country);
    /// Returns the first country not yet unlocked, empty when unset.
    std::string getNextUnlockCountry() const;
    /// Returns how many countries are unlocked in the current language.
    int getLangUnlockedCountryCount() const;
    /// Marks the country completed (its completion handled) in the current language.
    void updateIsCountryPlayed(std::string country);
    /// Returns true when the country is completed in the current language.
    bool checkIsCountryPlayed(std::string country) const;
    /// Returns true when every country of the place map is completed (true for an empty map).
    bool checkAllCountriesPlayed() const;
    /// First-launch unlock: one country in every language.
    void InitialUnlockedCountryForLanguages();

    // --- Level counts -----------------------------------------------------------------------------------------

    /// Returns the level count of the country stored at launch.
    int getTotalLevelCountForCountries(std::string country) const;
    /// Returns the levels of the country completed for the first time in the current language.
    int getPlayedLevelCountForCountries(std::string country) const;
    /// Adds one to the country's completed levels; the amount is ignored (the one caller passes 1).
    void updatePlayedLevelCountForCountries(std::string country, int amount);
    /// Returns the levels completed for the first time in the current language, all countries together.
    int getLangPlayedlevelCount() const;
    /// Stores `value` as the language's completed count when `set`, else adds one to it.
    void updateLangPlayedlevelCount(int value, bool set);

    // --- Gifts ------------------------------------------------------------------------------------------------

    /// Returns how many gift boxes of the country are due.
    int getUnlockedGiftsCountInLangForCountries(std::string country) const;
    /// Stores how many gift boxes of the country are due (replaces, does not add).
    void updateUnlockedGiftsCountInLangForCountries(std::string country, int count);
    /// Returns the gift count of the country stored at launch.
    int getTotalGiftCount(const std::string& country) const;
    /// Returns true when gift `index` (from 0) of the country has been claimed.
    bool getClaimedGiftInLangForCountries(std::string country, int index) const;
    /// Marks gift `index` of the country claimed.
    void updateIsClaimedGiftInLangForCountries(std::string country, int index);

    // --- Bonus words ------------------------------------------------------------------------------------------

    /// Returns the bonus words found towards the next bonus-word reward.
    int getLangBonusWordsCount() const;
    /// Adds one bonus word when `add` is non-zero; 0 takes the reward's ten words off the counter.
    void updateLangBonusWordsCount(int add);

    // --- Values of the level being played (memory only) -------------------------------------------------------

    /// Sets the English state (India) or place name of the level opened.
    void setCurrentState(std::string state);
    /// Returns the English state or place name of the level opened.
    std::string getCurrentState() const { return m_strCurrentState; }
    /// Sets the display names of the previous, this and the next level's place; empty where there is none.
    void setLocations(std::string previous, std::string current, std::string next);
    /// Returns the display name of the previous level's place.
    std::string getPrevLocation() const { return m_strPrevLocation; }
    /// Returns the display name of the opened level's place.
    std::string getCurLocation() const { return m_strCurLocation; }
    /// Returns the display name of the next level's place.
    std::string getNxtLocation() const { return m_strNxtLocation; }
    /// Remembers the letters of the wheel laid out for the level.
    void setCurrentLevelLetters(std::string letters);
    /// Returns the letters of the wheel laid out for the level.
    std::string getCurrentLevelLetters() const { return m_strCurrentLevelLetters; }
    /// Sets the position of the chosen country in the country picker.
    void setcurrentCountryindex(int index);
    /// Returns the position of the chosen country in the country picker (0 at first).
    int getCurrentCountryIndex() const { return m_iCurrentCountryIndex; }
    /// Stores a copy of the countries played before the last unlocked one.
    void setplayedCountriesArray(std::vector<std::string> countries);
    /// Returns a copy of the countries played before the last unlocked one.
    std::vector<std::string> getplayedCountriesArray() const { return m_playedCountries; }

    /// Returns the position (from 0) of the opened level in the language's level sequence: "CurrLevel" (or the
    /// language's completed count when negative) plus the completed levels of the countries before the chosen one.
    int getLevelSequencePosition() const;

    // --- Place map --------------------------------------------------------------------------------------------

    /// Returns the countries of the place map in base order.
    const std::vector<std::string>& getCountryList() const { return m_countryList; }
    /// Returns the level count of the country from the place map (0 when unknown).
    int getLevelCountFromMap(const std::string& country) const;

    // --- Start-up and one-time set-up -------------------------------------------------------------------------

    /// Reads the place map and rewrites the stored level and gift totals for every language.
    void LoadLevelMapData();
    /// Parses a place-map text and rewrites the totals; returns false (nothing changed) when it is not JSON.
    bool LoadLevelMapDataFromText(const std::string& text);
    /// Clears completed counts, completion flags and gift state of every country in every language, once.
    void InitializeLaunchData();
    /// Rewrites the current language's countries, unlocks, gifts, passed tutorials and "level" for a completed-level
    /// count that came from the cloud.
    void updateInGameLevelDataFromUserData(int count);
    /// Does nothing; kept for the level loader, which calls it.
    void InitializeLevelCountForLanguages() {}

    static StatsManager* m_PtrStatsManager;

protected:
    StatsManager() = default;

private:
    std::vector<std::string> m_countryList;
    std::map<std::string, int> m_levelCountPerCountry;
    std::vector<std::string> m_playedCountries;
    std::string m_strCurrentState;
    std::string m_strPrevLocation;
    std::string m_strCurLocation;
    std::string m_strNxtLocation;
    std::string m_strCurrentLevelLetters;
    int m_iCurrentCountryIndex = 0;
};
