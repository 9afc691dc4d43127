#pragma once

#include "popups/PopUp.h"

#include "engine/base/Ref.h"

#include <string>

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class ProgressTimer;
class Sprite;
class EventListenerCustom;
} // namespace engine
class LevelFinishStrip;

/// The pop-up that closes a solved level: where the player stands on the journey, the level's coins (a gift
/// box on every fifth level of a country), the gift bar, and the flight of the coins to the counter.
class LevelCompletePopUp : public PopUp {
public:
    /// Coins a level pays.
    static constexpr int kLevelReward = 5;
    /// Extra coins of an opened gift box.
    static constexpr int kGiftReward = 25;

    /// Builds the whole pop-up; `closeCallback` is the manager's.
    explicit LevelCompletePopUp(std::function<void()> closeCallback);
    ~LevelCompletePopUp() override;

    void OnButtonPressed(engine::Ref* sender) override;

    /// Returns a label of `tag`'s text in the current language's font.
    engine::Label* createLabelBasedOnLang(const std::string& tag, float fontSize);
    /// Builds the previous / current / next place plates inside the small box.
    void createLocationBar();
    /// Builds the coin amount on the large box.
    void createCoinsCollection();
    /// Builds the gift bar and starts it.
    void createProgressBar();
    /// Next and close: pays the reward and flies the coins.
    void NextButtonCallBack(engine::Ref* sender);
    /// DoubleCoin: asks for a rewarded video.
    void doubleCoinBtnClick(engine::Ref* sender);
    /// A rewarded video has become available.
    void videoAdsAvailble();
    /// The rewarded video paid out: the reward is paid once more at once.
    void onVideoAdSuccess();
    /// The rewarded video failed.
    void onVideoAdFailure();
    /// Marks the gift of the level claimed and shows the gift box.
    void enableClaimButton();
    /// Shows the opened gift box with its coins.
    void showGiftBox();
    /// Flies the coins from `start` to the coin counter.
    void coinAddAnimation(const engine::Vec2& start);
    /// End of one coin's flight.
    void removeSprite(engine::Node* coin);
    /// End of the coin flight: closes with "levelcomplete_close".
    void coinAnimationDoneClosePopUp();

    /// Returns the coins this pop-up pays.
    int getReward() const { return m_iReward; }
    /// Returns true when the level had been completed before.
    bool isReplay() const { return m_bReplay; }
    /// Returns true once the video paid out or the coins were collected.
    bool isVideoUsed() const { return m_bVideoUsed; }
    /// Returns the percentage the gift bar runs to (0 on a replay).
    float getProgressTarget() const { return m_fProgressTarget; }
    /// Returns the text of the gift badge ("2/5"), empty on a replay.
    const std::string& getGiftBadgeText() const { return m_strGiftBadge; }
    /// Returns true once the gift box of the level has been opened.
    bool isGiftOpened() const { return m_bGiftOpened; }
    /// Returns the Next button (null when its picture is missing).
    engine::MenuItemSprite* getNextButton() const { return m_pNextBtn; }
    /// Returns the DoubleCoin button (null when its picture is missing).
    engine::MenuItemSprite* getDoubleCoinButton() const { return m_pDoubleBtn; }
    /// Builds the row of level-finish apps below the frame (nothing without apps).
    void createMoregamesonLevelComplete();
    /// Returns the row of level-finish apps, or null.
    LevelFinishStrip* getMoreGamesStrip() const { return m_pMoreGamesStrip; }
    /// Returns the close button (null when its picture is missing).
    engine::MenuItemSprite* getCloseButton() const { return m_pCloseBtn; }

private:
    /// Returns true when a rewarded video is ready.
    static bool isVideoAdAvailable();
    void buildBackground();
    void buildRibbon();
    void buildButtons();
    void placeButtonsInCard();
    void registerVideoListeners();
    void setButtonsEnabled(bool next, bool close);
    engine::Vec2 getCoinStartPoint() const;

    bool m_bReplay = false;
    int m_iReward = kLevelReward;
    bool m_bVideoUsed = false;
    bool m_bGiftOpened = false;
    float m_fProgressTarget = 0.0f;
    std::string m_strGiftBadge;

    engine::Sprite* m_pBg = nullptr;
    LevelFinishStrip* m_pMoreGamesStrip = nullptr;
    engine::Sprite* m_pTop = nullptr;
    engine::Sprite* m_pSmallBox = nullptr;
    engine::Sprite* m_pLargeBox = nullptr;
    engine::Sprite* m_pCoinIcon = nullptr;
    engine::Sprite* m_pGiftCoins = nullptr;
    engine::Sprite* m_pGiftIcon = nullptr;
    engine::Label* m_pRewardLabel = nullptr;
    engine::Label* m_pGiftRewardLabel = nullptr;
    engine::Label* m_pGiftLabel = nullptr;
    engine::ProgressTimer* m_pProgress = nullptr;
    engine::MenuItemSprite* m_pNextBtn = nullptr;
    engine::MenuItemSprite* m_pDoubleBtn = nullptr;
    engine::MenuItemSprite* m_pCloseBtn = nullptr;
    engine::Node* m_pCoinCollection = nullptr;
    /// The gift line: label, bar and the icon's shadow; it gives way to the opened gift box.
    engine::Node* m_pGiftBar = nullptr;
    engine::Sprite* m_pGiftBadge = nullptr;
    engine::WeakHandle<engine::EventListenerCustom> m_listeners[3];
    engine::Rect m_bgRect;
    engine::Rect m_largeRect;
    float m_fRibbonBottom = 0.0f;
    float m_fSmallBoxBottom = 0.0f;
    bool m_bCollected = false;
};
