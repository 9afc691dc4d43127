#pragma once

#include "popups/PopUpHost.h"
#include "popups/PopUpTypes.h"

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"

#include <string>
#include <vector>

namespace engine {
class EventListenerCustom;
class Label;
class Menu;
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
} // namespace engine
class GameLayer;
class PopUpManager;
class TutorialManager;

/// The game screen's buttons and messages above the play field: back, coins, daily missions, the power-ups, the
/// bonus-word counter, free coins and word report; toasts, wrong-word follow-ups, combos, coin flights and the end
/// of the level; it owns the screen's pop-up manager and handles the back key.
class HudLayer : public engine::Layer, public PopUpHost {
public:
    /// Hint price in coins.
    static constexpr int kHintCost = 70;
    /// Price of revealing the letter counts.
    static constexpr int kRevealCost = 150;

    /// Returns a new autoreleased HUD.
    static HudLayer* create();
    bool init() override;
    ~HudLayer() override;

    /// Links the play field.
    void setGameLayer(GameLayer* layer) { m_pGameLayer = layer; }
    /// Returns the play field.
    GameLayer* getGameLayer() const { return m_pGameLayer; }

    // --- Buttons ----------------------------------------------------------------------------------------------

    /// Back: opens the exit question.
    void backBtnCallback(engine::Ref* sender) override;
    /// Opens the daily missions.
    void dailyEventBtnCallback(engine::Ref* sender);
    /// Hint: reveals one letter for 70 coins.
    void hintBtnCallback(engine::Ref* sender);
    /// Shuffle: free; blocked for 0.5 s after each use.
    void shuffleBtnCallback(engine::Ref* sender);
    /// Reveal: shows the letter counts for 150 coins, once per screen.
    void revealLettrBtnCallBack(engine::Ref* sender);
    /// Opens the bonus words.
    void bonusBtnCallback(engine::Ref* sender);
    /// Opens the free coins.
    void freeCoinsBtnCallBack(engine::Ref* sender);
    /// Opens the word report.
    void feedBackBtnCallBack(engine::Ref* sender);

    // --- PopUpHost --------------------------------------------------------------------------------------------

    void setEnableButtons(bool enable) override;
    void UpdateMenuData() override;
    void CreateUpdateCoinEvent() override;
    void LoadOtherPopUpWithDelay(float delay, const std::string& name) override;
    void onLevelComplete() override;
    void onNoFromExitPopUp() override;
    void UnloadPopUpAndExitGame(float delay, bool animate) override;
    /// Another language was confirmed: this level belongs to the old one, so play goes on from the new
    /// language's countries (a daily puzzle returns to the menu), in its strings.
    void onLanguageChosen() override;
    /// Opens the pop-up known by `name` ("Language", "FreeCoins").
    void LoadOtherPopUp(engine::Ref* sender, const std::string& name);

    // --- Screen state -----------------------------------------------------------------------------------------

    /// Shows the localized message of `tag` in the toast bar, replacing any toast on show.
    void createToast(const std::string& tag);
    /// Shows the coins and pulses the label.
    void UpdateCoins();
    /// Pulses the coin label.
    void CoinLabelAnimation();
    /// A new bonus word was found.
    void UpdateBonusWord();
    /// Shows the bonus-word counter and its claim mark.
    void checkForBonusWordButton();
    /// Shows the daily-missions badge.
    void checkForDailyMissionUpdates();
    /// Locks or frees the reveal button.
    void checkforRevealLetteroption();
    /// Sends the device's back key (as a key release).
    void checkForAndroidDeviceBack();

    // --- Word results and level end ---------------------------------------------------------------------------

    /// Follow-ups of a wrong word of two letters or more.
    void onWrongAnswer(const std::string& word);
    /// Shows the next combo picture.
    void checkForAttemptAnim(int count);
    /// A coin slot was filled: one coin, with a flight from `point`.
    void coinAddAnimation(const engine::Vec2& point);
    /// Bookkeeping at the end of the level; opens the level complete pop-up 0.5 s later.
    void onLevelCompleted();
    /// Shows the hand at the hint button with the "useHint" message.
    void showHintUseAnimation();
    /// Removes the hand and lets toasts show again.
    void removeHand(engine::Node* hand);
    /// End of one coin's flight.
    void removeSprite(engine::Node* coin);
    /// Leaves the unfinished level for the level map.
    void onGameExit();

    // --- Tutorial hooks ---------------------------------------------------------------------------------------

    /// Starts a power-up tutorial when one is due.
    void checkForTutorial();
    /// First-level tutorial hook.
    void checkforFirstLevelTutorial();
    /// Ends the hint tutorial.
    void removeHintTutorial();
    /// Ends the shuffle tutorial.
    void removeShuffleTutorial();
    /// Ends the reveal tutorial.
    void removeRevealTutorial();
    /// Blocks or frees the back key (tutorials).
    void setBackKeyBlocked(bool blocked) { m_bBackKeyBlocked = blocked; }

    // --- Access -----------------------------------------------------------------------------------------------

    /// Returns a label of `tag`'s text in the current language's font.
    engine::Label* createLabelBasedOnLang(const std::string& tag, float fontSize);
    // Buttons, labels and word-result state, read by the grid, the tutorials and the tests.
    engine::MenuItemSprite* getbonusButton() const { return m_pBonusBtn; }
    engine::MenuItemSprite* getfeedBackButton() const { return m_pFeedBackBtn; }
    engine::MenuItemSprite* gethintButton() const { return m_pHintBtn; }
    engine::MenuItemSprite* getshuffleButton() const { return m_pShuffleBtn; }
    engine::MenuItemSprite* getrevealButton() const { return m_pRevealBtn; }
    engine::MenuItemSprite* getbackButton() const { return m_pBackBtn; }
    engine::MenuItemSprite* getcoinButton() const { return m_pCoinBtn; }
    engine::MenuItemSprite* getdailyEventButton() const { return m_pDailyBtn; }
    engine::MenuItemSprite* getfreeCoinsButton() const { return m_pFreeCoinsBtn; }
    /// Returns the toast bar on show, or null.
    engine::Sprite* gettoastBg() const { return m_pToastBg && m_pToastBg->isVisible() ? m_pToastBg : nullptr; }
    /// Returns the toast label on show, or null.
    engine::Label* gettoastLbl() const { return m_pToastLbl && m_pToastLbl->isVisible() ? m_pToastLbl : nullptr; }
    engine::Label* getcoinLabel() const { return m_pCoinLabel; }
    engine::Label* getbonusLabel() const { return m_pBonusLabel; }
    PopUpManager* getPopUpManager() const { return m_pPopUpManager; }
    /// Opens the meaning card of `word` (comma form), as a tap on a found word of the grid does.
    void openMeaningCard(const std::string& word);
    /// Returns the bonus button's position in world space (the end of a bonus word's flight).
    engine::Vec2 getBonusButtonWorldPosition() const;
    /// Returns the coin counter's position in this layer's space.
    engine::Vec2 getCoinCounterPosition() const;
    const std::vector<std::string>& getWrongWords() const { return m_WrongWords; }
    const std::string& getLastWrongWord() const { return m_strLastWrongWord; }
    int getWrongWordRun() const { return m_iWrongWordRun; }
    bool isReportOffered() const { return m_bReportOffered; }
    bool isHintPointerShown() const { return m_bHintPointerShown; }
    bool areToastsHeld() const { return m_bToastsHeld; }
    int getComboStep() const { return m_iComboStep; }
    /// Returns the picture of the last combo shown, empty when none.
    const std::string& getLastComboPicture() const { return m_strLastComboPicture; }
    bool isBackKeyBlocked() const { return m_bBackKeyBlocked; }
    /// Returns the tutorial overlay.
    TutorialManager* getTutorialManager() const { return m_pTutorialManager; }

protected:
    HudLayer() = default;

private:
    /// The daily puzzle is solved: stores and pays the day once, sends the result, opens the day-complete pop-up.
    void onDailyPuzzleSolved();
    /// Leaves a daily puzzle for the main menu.
    void leaveDailyPuzzle();
    void createButtons();
    void createTopButtons();
    void createPowerButtons();
    void addPriceTag(engine::MenuItemSprite* button, const char* price, float coinX);
    engine::MenuItemSprite* addButton(const char* picture, float scale, void (HudLayer::*callback)(engine::Ref*));
    void registerKeys();
    void openPopUp(PopUpType type);
    bool payCoins(int amount);
    void buildToast();
    void showBar(engine::Sprite* bar, engine::Label* label, float stay, float scaleY);
    void animateCombo(const char* picture);
    void pulseReportButton();
    void startPowerTutorial(engine::MenuItemSprite* button, const char* event);
    void endPowerTutorial(engine::MenuItemSprite* button);
    void showFreePrice(engine::MenuItemSprite* button);
    void restorePrice(engine::MenuItemSprite* button, const char* amount);

    engine::Vec2 m_safeOrigin;
    engine::Size m_safeSize;
    GameLayer* m_pGameLayer = nullptr;
    engine::Menu* m_pMenu = nullptr;
    engine::MenuItemSprite* m_pBackBtn = nullptr;
    engine::MenuItemSprite* m_pCoinBtn = nullptr;
    engine::MenuItemSprite* m_pDailyBtn = nullptr;
    engine::MenuItemSprite* m_pHintBtn = nullptr;
    engine::MenuItemSprite* m_pShuffleBtn = nullptr;
    engine::MenuItemSprite* m_pRevealBtn = nullptr;
    engine::MenuItemSprite* m_pBonusBtn = nullptr;
    engine::MenuItemSprite* m_pFreeCoinsBtn = nullptr;
    engine::MenuItemSprite* m_pFeedBackBtn = nullptr;
    engine::Label* m_pCoinLabel = nullptr;
    engine::Label* m_pBonusLabel = nullptr;
    PopUpManager* m_pPopUpManager = nullptr;
    TutorialManager* m_pTutorialManager = nullptr;
    engine::Menu* m_pTutorialMenu = nullptr;
    engine::Sprite* m_pToastBg = nullptr;
    engine::Label* m_pToastLbl = nullptr;
    std::string m_strToastTag;
    engine::EventListenerCustom* m_pCoinListener = nullptr;
    bool m_bToastsHeld = false;
    bool m_bBackKeyBlocked = false;
    bool m_bCoinListenerRegistered = false;
    bool m_bRevealBought = false;

    std::vector<std::string> m_WrongWords;
    bool m_bHintPointerShown = false;
    std::string m_strLastWrongWord;
    int m_iWrongWordRun = 0;
    bool m_bReportOffered = false;
    int m_iComboStep = 2;
    std::string m_strLastComboPicture;
    std::string m_strBuiltLanguage; // the language of the level on show
};
