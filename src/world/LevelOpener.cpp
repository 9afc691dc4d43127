/*
 * Works out and stores what a level needs before the game screen opens, and keeps the country
 * state that places it in the whole sequence. A level number from 1 becomes an index from 0, which
 * picks names out of the lists LevelMapLists builds. The results go partly to Preferences and
 * partly to StatsManager. prepareNextLevel relies on prepareCurrentCountry for a valid country and
 * runs it again when it moves to another one.
 */
#include "world/LevelOpener.h"

#include "app/Globals.h"
#include "world/LevelMapLists.h"
#include "world/StatsManager.h"

#include "engine/storage/Preferences.h"

#include <algorithm>

namespace {

// The name at `index` of `list`, empty where the list has none.
std::string nameAt(const std::vector<std::string>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : std::string();
}

} // namespace

LevelOpening describeLevelOpening(int levelNumber) {
    LevelOpening opening;
    const int index = levelNumber - 1;
    opening.currLevel = index;
    const std::string country = StatsManager::getInstance()->getCurrentCountry();
    const PlaceLists lists = LevelMapLists::load(country);
    const bool india = country == "India";
    const auto& shown = india ? lists.shownRegions : lists.shownPlaces;
    const int count = static_cast<int>((india ? lists.regions : lists.places).size());
    opening.previousLocation = nameAt(shown, index - 1);
    opening.currentLocation = nameAt(shown, index);
    // The bound comes from the English list, which can be shorter than the shown one, so the last
    // level gets an empty next name.
    if (index + 1 < count) opening.nextLocation = nameAt(shown, index + 1);
    if (india) {
        // Five levels share a state: level 7 has index 6, and 6 / 5 = 1 picks the second state.
        opening.currentState = nameAt(lists.places, index / 5);
        opening.stateTranslated = nameAt(lists.shownPlaces, index / 5);
    } else {
        opening.currentState = nameAt(lists.places, index);
    }
    return opening;
}

bool storeLevelOpening(int levelNumber) {
    if (levelNumber < 1) return false;
    // No level past the country's last: the level sequence would run into the next country's words.
    auto* model = StatsManager::getInstance();
    const int total = model->getTotalLevelCountForCountries(model->getCurrentCountry());
    // A total of 0 sets no limit. Both checks come before the first write, so a refused level
    // changes nothing.
    if (total > 0 && levelNumber > total) return false;
    const LevelOpening opening = describeLevelOpening(levelNumber);
    auto* prefs = engine::Preferences::getInstance();
    prefs->setIntegerForKey("CurrLevel", opening.currLevel);
    auto* stats = StatsManager::getInstance();
    if (stats->getCurrentCountry() == "India") prefs->setStringForKey("CURR_STATE_TRANSLATE", opening.stateTranslated);
    stats->setCurrentState(opening.currentState);
    stats->setLocations(opening.previousLocation, opening.currentLocation, opening.nextLocation);
    return true;
}

void prepareCurrentCountry() {
    auto* stats = StatsManager::getInstance();
    const auto order = LevelMapLists::getCountryPickerOrder(stats->getCountryList(), me_Language);
    if (order.empty()) return;
    std::string country = stats->getCurrentCountry();
    auto it = std::find(order.begin(), order.end(), country);
    if (it == order.end()) {
        it = order.begin();
        stats->setCurrentCountry(*it);
    }
    // What the country picker records when it is built and the country is chosen.
    const int unlocked = stats->getLangUnlockedCountryCount();
    // With 3 of 5 countries unlocked, order[3] is the next to unlock and the first two entries
    // count as played. Once the count reaches the list's size, the stored next country stays as it
    // was.
    if (unlocked >= 0 && unlocked < static_cast<int>(order.size()))
        stats->setNextUnlockCountry(order[static_cast<size_t>(unlocked)]);
    const size_t played = unlocked > 1 ? std::min(order.size(), static_cast<size_t>(unlocked - 1)) : 0;
    stats->setplayedCountriesArray(std::vector<std::string>(order.begin(), order.begin() + static_cast<long>(played)));
    stats->setcurrentCountryindex(static_cast<int>(it - order.begin()));
}

int prepareNextLevel() {
    prepareCurrentCountry();
    auto* stats = StatsManager::getInstance();
    const auto order = LevelMapLists::getCountryPickerOrder(stats->getCountryList(), me_Language);
    const auto current = std::find(order.begin(), order.end(), stats->getCurrentCountry());
    if (current == order.end()) return 0;
    const size_t unlocked = static_cast<size_t>(std::max(stats->getLangUnlockedCountryCount(), 1));
    // The search starts at the current country, so unfinished ones before it are not looked at.
    // From position 1 with 3 unlocked, it tries positions 1 and 2.
    for (auto it = current; it != order.end() && static_cast<size_t>(it - order.begin()) < unlocked; ++it) {
        const int played = stats->getPlayedLevelCountForCountries(*it);
        // A country with a total of 0 is passed over too, since 0 played is not below it.
        if (played >= stats->getTotalLevelCountForCountries(*it)) continue;
        if (it != current) {
            stats->setCurrentCountry(*it);
            prepareCurrentCountry();
        }
        return played + 1;
    }
    return 0;
}
