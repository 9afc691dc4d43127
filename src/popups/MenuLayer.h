#pragma once

#include "popups/PopUpHost.h"
#include "popups/PopUpTypes.h"

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

#include <ctime>
#include <string>
#include <vector>

namespace engine {
class EventListenerCustom;
class Label;
class MenuItemSprite;
class Sprite;
}
class MenuPromotion;
class PopUpManager;
class TutorialManager;

/// The main menu: the hub between the splash and the country picker. Besides its buttons it asks for the
/// language on the first launch, checks the daily reward, shows the claim badges, runs the three-day update
/// check and polls the flags the host sets once a second.
class MenuLayer : public engine::Layer, public PopUpHost {
public:
    /// Key of the host's "a notification was opened" flag, kept apart from the player's notification setting.
    static constexpr const char* kNotificationOpenedKey = "NotificationOpened";
    /// Seconds between two app-update checks.
    static constexpr long long kUpdateCheckSeconds = 259200;

    /// Returns a new autoreleased main-menu layer.
    static MenuLayer* create();
    bool init() override;
    /// Removes the menu's listeners before the engine's own exit, so no event reaches a menu on its way out.
    void onExit() override;
    ~MenuLayer() override;

    /// Returns the screen's pop-up manager.
    PopUpManager* getPopUpManager() const { return m_pPopUpManager; }
    /// Returns the promotion part: feeds, strip and promotion pop-up (null when it could not be made).
    MenuPromotion* getPromotion() const { return m_pPromotion; }

    // --- Buttons ----------------------------------------------------------------------------------------------

    /// Opens the settings pop-up.
    void settingsBtnCallback(engine::Ref* sender);
    /// Opens the achievements pop-up.
    void achievementBtnCallback(engine::Ref* sender);
    /// Opens the daily missions pop-up.
    void dailyEventBtnCallback(engine::Ref* sender);
    /// Moves to the country picker.
    void playBtnCallback(engine::Ref* sender);
    /// Opens the rating pop-up.
    void rateButtonCallBack(engine::Ref* sender);
    /// Asks the host to share the game.
    void shareButtonCallBack(engine::Ref* sender);
    /// The sign-in and signed-in info buttons.
    void FacebookLoginCallback(engine::Ref* sender);
    /// Opens the leaderboard (with network).
    void leaderboardBtnCallback(engine::Ref* sender);
    /// Opens the daily puzzle's calendar.
    void dailyPuzzleBtnCallback(engine::Ref* sender);
    /// Shows the daily puzzle's badge while today's puzzle is open.
    void updateDailyPuzzleBadge();

    // --- Pop-up host ------------------------------------------------------------------------------------------

    /// Opens the pop-up known by `name` in the main menu's name table.
    void LoadOtherPopUp(engine::Ref* sender, const std::string& name);
    void UpdateMenuData() override;
    void setEnableButtons(bool enable) override;
    void CreateUpdateCoinEvent() override;
    void LoadOtherPopUpWithDelay(float delay, const std::string& name) override;
    /// Builds the menu anew when the confirmed language is not the one it was built in.
    void onLanguageChosen() override;

    // --- Start-up checks --------------------------------------------------------------------------------------

    /// Works out from "REWARD_START_TIME" whether a daily reward can be collected.
    void CheckDailyRewardAvailability();
    /// First launch: the language picker; otherwise the daily reward once per launch.
    void checkforDailyRewardPopUp();
    /// Shows the daily missions badge.
    void checkForDailyMissionUpdates();
    /// Shows the achievements badge.
    void checkForAchievementUpdates();
    /// Every three days, asks the host to look for a newer version.
    void checkForGameUpdate();
    /// Listens to the sign-in events.
    void registerCustomEvents();
    /// Adds up frame times and polls the host's flags once a second.
    void OnUpdateFrame(float dt);
    /// A prediction gift the host granted.
    void userRewardsBasedPrediction();
    /// A notification the player opened.
    void openNotificationAction();
    /// Sign-in succeeded: hides the sign-in buttons and pays the first-connection reward once per id.
    void FbLoginSuccess();
    /// Sign-in failed: the sign-in buttons come back.
    void FbLoginFailure();

    /// Shows the coin balance: white, red at 50 coins or fewer, with a short pulse.
    void UpdateCoins();

    // --- Tutorials (MenuLayerTutorial.cpp) --------------------------------------------------------------------

    /// Starts the daily-task or the leaderboard tutorial when one is due.
    void checkForChallengeAndboardTut();
    /// Shows tutorial `kind`: 1 the daily tasks, 2 the leaderboard; nothing while the daily reward waits.
    void checkforLeaderBoardTutorial(int kind);
    /// Returns true while a menu tutorial is on show.
    bool isTutorialShowing() const;
    /// Returns the tutorial overlay (null until a tutorial has been due).
    TutorialManager* getTutorialManager() const { return m_pTutorialManager; }
    /// Returns the daily event button.
    engine::MenuItemSprite* getDailyEventButton() const { return m_pDailyEventBtn; }

    // --- For tests and the demo -------------------------------------------------------------------------------

    /// Returns true while the screen's buttons accept presses.
    bool areButtonsEnabled() const { return m_bButtonsEnabled; }
    /// Returns the Play button (null when its picture is missing).
    engine::MenuItemSprite* getPlayButton() const { return m_pPlayBtn; }
    /// Returns the coin label (null when the font is missing).
    engine::Label* getCoinLabel() const { return m_pCoinLabel; }
    /// Returns the leaderboard button.
    engine::MenuItemSprite* getLeaderboardButton() const { return m_pLeaderboardBtn; }
    /// Returns the coin counter, whose "+" asks for free coins.
    engine::MenuItemSprite* getCoinButton() const { return m_pCoinBtn; }
    /// Returns the achievements badge.
    engine::Sprite* getAchievementBadge() const { return m_pAchievementBadge; }
    /// Returns the daily missions badge.
    engine::Sprite* getDailyEventBadge() const { return m_pDailyBadge; }
    /// Returns the daily puzzle's button.
    engine::MenuItemSprite* getDailyPuzzleButton() const { return m_pDailyPuzzleBtn; }
    /// Returns the daily puzzle's badge.
    engine::Sprite* getDailyPuzzleBadge() const { return m_pDailyPuzzleBadge; }
    /// Returns true while the daily-reward pop-up is scheduled and not yet closed.
    bool isDailyRewardScheduled() const { return m_bDailyRewardScheduled; }

    MenuLayer() = default;

private:
    void buildTopRow(const engine::Rect& safe, std::vector<engine::MenuItemSprite*>& items);
    void buildLogoAndDailyEvent(const engine::Rect& safe, std::vector<engine::MenuItemSprite*>& items);
    void buildPlayAndSide(const engine::Rect& safe, std::vector<engine::MenuItemSprite*>& items);
    void buildDailyPuzzleButton(const engine::Rect& safe, std::vector<engine::MenuItemSprite*>& items);
    void openPopUp(PopUpType type);
    bool leaderboardUnlocked() const;
    void removeListeners();
    void createTutorialManager();
    void endMenuTutorial(const char* doneKey);

    PopUpManager* m_pPopUpManager = nullptr;
    TutorialManager* m_pTutorialManager = nullptr;
    engine::MenuItemSprite* m_pSettingsBtn = nullptr;
    engine::MenuItemSprite* m_pAchievementBtn = nullptr;
    engine::MenuItemSprite* m_pCoinBtn = nullptr;
    engine::MenuItemSprite* m_pDailyEventBtn = nullptr;
    engine::MenuItemSprite* m_pPlayBtn = nullptr;
    MenuPromotion* m_pPromotion = nullptr;
    engine::MenuItemSprite* m_pRateBtn = nullptr;
    engine::MenuItemSprite* m_pShareBtn = nullptr;
    engine::MenuItemSprite* m_pFbLoginBtn = nullptr;
    engine::MenuItemSprite* m_pFbInfoBtn = nullptr;
    engine::MenuItemSprite* m_pLeaderboardBtn = nullptr;
    engine::MenuItemSprite* m_pDailyPuzzleBtn = nullptr;
    engine::Sprite* m_pDailyPuzzleBadge = nullptr;
    engine::Sprite* m_pAchievementBadge = nullptr;
    engine::Sprite* m_pDailyBadge = nullptr;
    engine::Label* m_pCoinLabel = nullptr;
    std::vector<engine::EventListenerCustom*> m_listeners;
    engine::EventListenerCustom* m_pCoinListener = nullptr;
    engine::Vec2 m_safeOrigin;
    engine::Size m_safeSize;
    float m_fPollTime = 0.0f;
    float m_fLogoBottom = 0.0f;
    float m_fDailyBottom = 0.0f;
    bool m_bDailyRewardScheduled = false;
    bool m_bButtonsEnabled = true;
    bool m_bLeaving = false;
    std::string m_strBuiltLanguage; // the language the menu's texts were drawn in
};
