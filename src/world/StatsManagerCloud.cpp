// The rebuild of a language's journey from a completed-level count kept in the cloud.
#include "world/StatsManager.h"

#include "app/Globals.h"

#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"

#include <algorithm>

namespace {
engine::Preferences* prefs() { return engine::Preferences::getInstance(); }

// The rebuild's fixed counts: India in the Indian languages, and every other country.
constexpr int kIndiaLevels = 90;
// Both gift counts equal levels / 5, the rate partial() uses: 90 / 5 = 18 here and 10 / 5 = 2 for
// the other countries. Change levels and gifts together.
constexpr int kIndiaGifts = 18;
constexpr int kCountryLevels = 10;
constexpr int kCountryGifts = 2;
// Caps the ten-level countries in English. Ten of them use up 100 levels, which is the 100
// subtracted from the count further down, so the two must stay in step.
constexpr int kMaxEnglishComplete = 10;

// The pattern needs exactly two %s, filled with the country first and the language second.
std::string countryKey(const char* pattern, const std::string& country) {
    return engine::formatString(pattern, country.c_str(), me_Language.c_str());
}
} // namespace

// Splits the count over the countries in journey order: full ones through complete(), the one in
// play through partial(). Each branch works on the language held in me_Language at the time of the
// call, so that must be set first.
void StatsManager::updateInGameLevelDataFromUserData(int count) {
    std::vector<std::string> countries = m_countryList;
    const bool english = me_Language == "ENGLISH";
    if (english) {
        // The country picker's English order: India comes last.
        const auto india = std::find(countries.begin(), countries.end(), "India");
        // Moves India to the end and keeps the others in order: India, A, B becomes A, B, India.
        // It works on a copy, so m_countryList keeps its base order.
        if (india != countries.end()) std::rotate(india, india + 1, countries.end());
    }
    const int size = static_cast<int>(countries.size());

    // Has no range check of its own, so the loops that call it stop at size.
    auto complete = [&](int index, int levels, int gifts) {
        const std::string& country = countries[static_cast<size_t>(index)];
        prefs()->setIntegerForKey(countryKey("countriesPlayedLevelCount_%s_%s", country), levels);
        prefs()->setBoolForKey(countryKey("country_%s_%s", country), true);
        for (int gift = 0; gift < gifts; ++gift) updateIsClaimedGiftInLangForCountries(country, gift);
        updateUnlockedGiftsCountInLangForCountries(country, gifts);
    };
    // An index past the list is ignored, which happens when the completed countries already fill
    // it. Gifts come one per five levels: 7 levels claim gift 0 and store a count of 1.
    auto partial = [&](int index, int levels, bool touchGifts) {
        if (index < 0 || index >= size) return;
        const std::string& country = countries[static_cast<size_t>(index)];
        prefs()->setIntegerForKey(countryKey("countriesPlayedLevelCount_%s_%s", country), levels);
        prefs()->setBoolForKey(countryKey("country_%s_%s", country), false);
        if (!touchGifts) return;
        for (int gift = 0; gift < levels / 5; ++gift) updateIsClaimedGiftInLangForCountries(country, gift);
        updateUnlockedGiftsCountInLangForCountries(country, levels / 5);
    };
    // Counts the completed countries plus the one now open, so three completed give 4.
    auto unlock = [&](int complete) {
        prefs()->setIntegerForKey(engine::formatString("countriesUnlockedCount_%s", me_Language.c_str()), complete + 1);
    };

    const int firstLevels = english ? kCountryLevels : kIndiaLevels;
    if (count < firstLevels) {
        // Still inside the first country. A negative count is stored as 0 levels, and below 1 the
        // gift state is left as it was.
        partial(0, std::max(count, 0), count >= 1);
    } else if (!english) {
        // The first country takes 90 levels and each later one 10. For 117, done is 1 + 27 / 10 =
        // 3 and the rest is 7, which goes to index 3.
        const int done = 1 + (count - kIndiaLevels) / kCountryLevels;
        for (int i = 0; i < done && i < size; ++i) {
            if (i == 0) complete(i, kIndiaLevels, kIndiaGifts);
            else complete(i, kCountryLevels, kCountryGifts);
        }
        unlock(done);
        // A remainder of a single level is not written (kept as it has always been; see the merge's notes).
        const int rest = (count - kIndiaLevels) % kCountryLevels;
        if (rest > 1) partial(done, rest, true);
    } else {
        const int done = std::min(count / kCountryLevels, kMaxEnglishComplete);
        for (int i = 0; i < done && i < size; ++i) complete(i, kCountryLevels, kCountryGifts);
        unlock(done);
        // From 110 on, the remainder by ten would lose India's full tens, so all levels past 100
        // are used: 145 gives India 45 levels and 9 gifts, while 57 gives five full countries and
        // a rest of 7.
        const int rest = count < 110 ? count % kCountryLevels : count - 100;
        if (rest > 1) partial(done, rest, true);
    }

    // Tutorials the restored progress has passed.
    std::vector<const char*> passed;
    if (count >= 1 && count <= 2) passed = {"TutorialHint", "TutorialStart"};
    else if (count >= 3 && count <= 6) passed = {"Tutorialshuffle", "TutorialHint", "TutorialStart"};
    else if (count >= 8) passed = {"TutorialREVEAL", "Tutorialshuffle", "TutorialHint", "TutorialStart"};
    for (const char* key : passed) prefs()->setBoolForKey(key, false);

    prefs()->setIntegerForKey("level", count);
    prefs()->flush();
}
