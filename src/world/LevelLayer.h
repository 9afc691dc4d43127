#pragma once

#include "popups/PopUpHost.h"
#include "world/LevelMapLists.h"

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class EventListenerCustom;
class Label;
class MenuItemSprite;
class Node;
class ScrollView;
class Sprite;
}
class PopUpManager;

/// The level map: the current country's levels as buttons along a winding road in a vertical scroll view (for
/// India a page per state with five regions each), the gift boxes, the top bar, and the bookkeeping on entry
/// (country completion and unlock, due gifts, the rating prompt, the pending interstitial).
class LevelLayer : public engine::Layer, public PopUpHost {
public:
    /// The name of a gift box that is not earned yet: a tap says how many levels open it.
    static constexpr const char* kShutGiftName = "shut";
    /// The name of a map page's pictures that place names keep clear of (postcards, the state's banner, the pin).
    static constexpr const char* kKeepClearName = "keepClear";
    /// The name of the pin that hops over the current level.
    static constexpr const char* kPinName = "pin";
    /// Returns true when `box` (one of the gift buttons) is earned and not yet claimed.
    static bool isGiftDue(const engine::Button* box);
    /// Returns a new autoreleased level-map layer.
    static LevelLayer* create();
    bool init() override;
    ~LevelLayer() override;

    /// Returns the screen's pop-up manager.
    PopUpManager* getPopUpManager() const { return m_pPopUpManager; }

    /// Builds the English and shown place lists of the current country.
    void ParseLevelMapData();
    /// India: one page per state with its banner, picture, five level buttons and a gift box.
    void createLevelMapScroll();
    /// Other countries: one road of up to ten places with their pictures and two gift boxes.
    void createLevelMapForDiffCountries();

    /// A level button was pressed: stores the level and opens the game screen.
    void levelBtnCallBack(engine::Ref* sender);
    /// Toasts how many more levels of this country open gift box `index`.
    void tellWhatOpensGift(int index);
    /// A gift box was pressed: a due one is marked claimed and opens the gift pop-up, a shut one says what
    /// opens it.
    void GiftButtonCallback(engine::Ref* sender);

    /// A completed country unlocks the next one, once.
    void checkforCurrentCountryCompletion();
    /// With `played` a positive multiple of five, that many fifths of the country's gifts are due and pulse.
    void checkForGiftUnlock(int played);
    /// Greys the due gift boxes already claimed.
    void checkForGiftsClaimed();
    /// Opens the world-unlock pop-up when there is one to show.
    void LoadNextWorldUnlockedPopUp();
    /// Shows the achievements badge for what is left to claim.
    void checkForAchievementUpdates();
    /// Schedules the rating prompt when its counters ask for it.
    void checkForRatePopUp();
    /// Opens the rating prompt.
    void showRatePopUp();
    /// Asks for the interstitial due after a level (nothing while the platform has no ads).
    void showAdOfLevelComplete();

    void backBtnCallback(engine::Ref* sender) override;
    /// Opens the settings pop-up.
    void settingsBtnCallback(engine::Ref* sender);
    /// Opens the achievements pop-up.
    void achievementBtnCallback(engine::Ref* sender);

    void UpdateMenuData() override;
    void setEnableButtons(bool enable) override;
    void CreateUpdateCoinEvent() override;
    void LoadOtherPopUpWithDelay(float delay, const std::string& name) override;
    /// Another language was confirmed: its strings load and its journey's country picker replaces the map.
    void onLanguageChosen() override;
    /// Opens the pop-up known by `name` on the level map ("DailyReward", "Language", "FreeCoins").
    void LoadOtherPopUp(engine::Ref* sender, const std::string& name);
    /// Shows the coin balance (white, red at 50 or fewer) with a short pulse.
    void UpdateCoins();

    /// Returns the level buttons in level order (button k has tag k + 1).
    const std::vector<engine::Button*>& getLevelButtons() const { return m_levelButtons; }
    /// Returns the gift boxes in gift order (gift i has tag i).
    const std::vector<engine::Button*>& getGiftButtons() const { return m_giftButtons; }
    /// Returns each level button's place name, by index (null where the font is missing).
    const std::vector<engine::Label*>& getLocationLabels() const { return m_locationLabels; }
    /// Returns the map's scroll view.
    engine::ScrollView* getScrollView() const { return m_pScrollView; }
    /// Returns the place lists the map was built from.
    const PlaceLists& getPlaceLists() const { return m_lists; }
    /// Returns the top bar's back button.
    engine::MenuItemSprite* getBackButton() const { return m_pBackBtn; }
    /// Returns the coin label (null when the font is missing).
    engine::Label* getCoinLabel() const { return m_pCoinLabel; }
    /// Returns the achievements badge (null when its picture is missing).
    engine::Sprite* getAchievementBadge() const { return m_pAchievementBadge; }
    /// Returns the tag of the gift box tapped last (-1 before any).
    int getLastGift() const { return m_iLastGift; }
    /// Returns true while the screen's buttons accept presses.
    bool areButtonsEnabled() const { return m_bButtonsEnabled; }
    /// Returns the coin counter, whose "+" asks for free coins.
    engine::MenuItemSprite* getCoinButton() const { return m_pCoinBtn; }

protected:
    LevelLayer() = default;

private:
    void addTopBar();
    void addCoinCounter(engine::Node* menuParent, std::vector<engine::MenuItemSprite*>& items);
    void addScrollView();
    engine::Button* addLevelButton(engine::Node* road, const engine::Vec2& at, int tag, float scale,
                                   const std::string& location);
    engine::Button* addGiftBox(engine::Node* page, const engine::Vec2& at, int tag, float scale);
    void addLevelRegions(engine::Node* page, int state);
    void addLevelPlacesForDiffCountries(engine::Node* layout);
    /// Lays the map's ground over `size` at `origin` of `page`, repeated mirrored beside it out to the screen's edges.
    void addGround(engine::Node* page, const engine::Vec2& origin, const engine::Size& size, bool flippedY);
    void applyButtonStates(bool india);
    void markCompleted(engine::Button* button);
    void markCurrent(engine::Button* button);
    void addJourneyCompleteBanner();
    void scrollTo(float percent);
    /// Puts every place name beside its own button, inside its page and clear of the other buttons, the pictures
    /// and the names placed before it.
    void settleLocationLabels();
    /// Puts the place name of button `index` on the free side of its button that comes first.
    void placeLocationLabel(size_t index, std::vector<engine::Rect>& taken);
    /// Scrolls just enough that the current level and its name show.
    void keepInView(engine::Button* button);
    bool journeyComplete() const;

    PopUpManager* m_pPopUpManager = nullptr;
    engine::ScrollView* m_pScrollView = nullptr;
    engine::MenuItemSprite* m_pBackBtn = nullptr;
    engine::MenuItemSprite* m_pAchievementBtn = nullptr;
    engine::MenuItemSprite* m_pSettingsBtn = nullptr;
    engine::MenuItemSprite* m_pCoinBtn = nullptr;
    engine::Sprite* m_pAchievementBadge = nullptr;
    engine::Label* m_pCoinLabel = nullptr;
    engine::EventListenerCustom* m_pCoinListener = nullptr;
    std::vector<engine::Button*> m_levelButtons;
    std::vector<engine::Button*> m_giftButtons;
    /// The "location" label of each level button, by index (null where the font is missing).
    std::vector<engine::Label*> m_locationLabels;
    PlaceLists m_lists;
    std::string m_strCountry;
    std::string m_strBuiltLanguage; // the language the map was built in
    int m_iStateCount = 0;
    int m_iLastGift = -1;
    engine::Size m_pageSize;
    /// How far the safe area's pages stand in from the scroll view's left edge (the screen's).
    float m_fPageInset = 0.0f;
    /// The lowest edge of the top bar's buttons: the map scrolls below it, never under them.
    float m_fTopBarBottom = 0.0f;
    bool m_bButtonsEnabled = true;
};
