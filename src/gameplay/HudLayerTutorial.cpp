// The HUD's side of the one-time tutorials: which one a level start shows, and how each ends.
#include "gameplay/HudLayer.h"

#include "app/GameStateManager.h"
#include "gameplay/GameLayer.h"
#include "goals/DailyPuzzle.h"
#include "localisation/LangLabel.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/TutorialManager.h"

#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>

namespace {
engine::Preferences* prefs() {
    return engine::Preferences::getInstance();
}

// The event carries nothing but its name, so the four other arguments stay empty.
void postTutorialEvent(const char* name) {
    InterfaceManagerInstance::getInstance()->getInterfaceManager()->PostFirebaseAnalyticsEvent(name, "", "", "", "");
}

// Gives the middle of the button's upper or lower edge. The bounding box is in the parent's
// coordinates, so the point holds for whichever menu contains the button at the time of the call.
engine::Vec2 buttonPoint(engine::MenuItemSprite* button, bool top) {
    const engine::Rect box = button->getBoundingBox();
    return {box.getMidX(), top ? box.getMaxY() : box.getMinY()};
}
} // namespace

// Starts at most one lesson per call. Each needs its exact level, its stored flag and its button:
// level 3 with "Tutorialshuffle" still false shows nothing. The flags read as false until
// something sets them, as removeHintTutorial() does for the shuffle lesson.
void HudLayer::checkForTutorial() {
    // The power-up lessons belong to the journey's early levels, not to the daily puzzle.
    if (!m_pTutorialManager || DailyPuzzle::isPlaying()) return;
    // With no stored level the default 1 matches none of the branches, so no lesson starts.
    const int level = prefs()->getIntegerForKey("level", 1);
    if (level == 7 && prefs()->getBoolForKey("TutorialREVEAL", false) && m_pRevealBtn) {
        // The button moves to its own menu first, and the pointer position is taken afterwards
        // from where it then sits.
        startPowerTutorial(m_pRevealBtn, "Tutorial_Reveal");
        m_pTutorialManager->showRevealButtonTutorial(buttonPoint(m_pRevealBtn, true));
        if (engine::Node* lock = m_pRevealBtn->getChildByName("Lock")) lock->setVisible(false);
        showFreePrice(m_pRevealBtn);
    } else if (level == 3 && prefs()->getBoolForKey("Tutorialshuffle", false) && m_pShuffleBtn) {
        // The shuffle lesson leaves the price alone, and removeShuffleTutorial() therefore
        // restores none. A change to one needs the same change in the other.
        startPowerTutorial(m_pShuffleBtn, "Tutorial_Shuffle");
        m_pTutorialManager->showShuffleTutorial(buttonPoint(m_pShuffleBtn, true));
    } else if (level == 2 && prefs()->getBoolForKey("TutorialHint", false) && m_pHintBtn) {
        startPowerTutorial(m_pHintBtn, "Tutorial_Hint");
        m_pTutorialManager->showHintTutorial(buttonPoint(m_pHintBtn, true));
        showFreePrice(m_pHintBtn);
    }
}

// Puts the HUD into lesson state: back key blocked, game paused, one button usable.
// endPowerTutorial() undoes each of these, so the two must be kept in step.
void HudLayer::startPowerTutorial(engine::MenuItemSprite* button, const char* event) {
    m_bBackKeyBlocked = true;
    GameStateManager::getInstance()->SetGameState(GAME_STATE_PAUSED);
    // Everything is disabled first and the taught button enabled again after it. The other way
    // round, this call would switch that button off too.
    setEnableButtons(false);
    // The name stays on the button for the length of the lesson, and endPowerTutorial() empties it
    // again.
    button->setName("Free");
    button->setEnabled(true);
    // The button alone stands above the dimming, in a menu of its own, until the tutorial ends.
    button->retain();
    // Leaving the menu drops the menu's reference, and the retain() above keeps the button alive
    // until the new menu holds it. Passing false leaves its actions and callbacks in place.
    button->removeFromParentAndCleanup(false);
    m_pTutorialMenu = engine::Menu::create();
    // Both menus share one position, so the button keeps its own coordinates and does not jump on
    // screen.
    m_pTutorialMenu->setPosition(m_pMenu->getPosition());
    m_pTutorialMenu->addChild(button);
    button->release();
    addChild(m_pTutorialMenu, 5);
    postTutorialEvent(event);
}

// Swaps the coin and amount for a centred word. restorePrice() is the counterpart and finds the
// added label by its name "freeText".
void HudLayer::showFreePrice(engine::MenuItemSprite* button) {
    if (engine::Node* coin = button->getChildByName("coin")) coin->setVisible(false);
    auto* price = button->getChildByName<engine::Label>("price");
    if (!price) return;
    price->setString("Free");
    price->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    price->setPositionX(button->getContentSize().width / 2);
    // The price's display font has only Latin letters: the word itself is a label in the player's language.
    price->setVisible(false);
    engine::Label* free = createLangLabel("Free", 30.0f);
    if (!free) return;
    free->setTextColor(engine::Color4B::WHITE);
    free->enableOutline(price->getEffectColor(), 3);
    free->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // The word may shrink to leave 16 units of the button's width free but never grows: a fit
    // factor of 0.8 is used as it is, while 1.4 is held at 1.
    free->setScale(std::min(1.0f, getLabelFitFactor(free, button->getContentSize().width - 16.0f, 0.0f)));
    free->setPosition(button->getContentSize().width / 2, price->getPositionY());
    button->addChild(free, 2, "freeText");
}

// Undoes showFreePrice(), coping with a missing coin, word or price label. The amount is display
// text only; nothing is looked up or charged here.
void HudLayer::restorePrice(engine::MenuItemSprite* button, const char* amount) {
    engine::Node* coin = button->getChildByName("coin");
    if (coin) coin->setVisible(true);
    if (button->getChildByName("freeText")) button->removeChildByName("freeText");
    auto* price = button->getChildByName<engine::Label>("price");
    if (!price) return;
    price->setVisible(true);
    price->setString(amount);
    price->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
    // The amount starts 5 units right of the coin, which works because the anchor was just set
    // back to the left edge.
    if (coin) price->setPosition(coin->getBoundingBox().getMaxX() + 5, button->getBoundingBox().size.height / 4);
}

// Ends a lesson in whatever state it is: a null button or a missing tutorial menu skips the steps
// that need it, while the game state, buttons and back key are still released.
void HudLayer::endPowerTutorial(engine::MenuItemSprite* button) {
    GameStateManager::getInstance()->SetGameState(GAME_STATE_PLAYING);
    // The button must go back to m_pMenu before the tutorial menu is removed, or it would leave
    // the screen with it. The parent check keeps a repeated call from moving it again.
    if (button && m_pTutorialMenu && button->getParent() == m_pTutorialMenu) {
        button->retain();
        button->removeFromParentAndCleanup(false);
        m_pMenu->addChild(button);
        button->release();
    }
    if (m_pTutorialMenu) {
        m_pTutorialMenu->removeFromParent();
        m_pTutorialMenu = nullptr;
    }
    if (button) button->setName("");
    setEnableButtons(true);
    if (m_pTutorialManager) m_pTutorialManager->removeTuorial();
    m_bBackKeyBlocked = false;
}

// Unlike the power-up lessons, this one does not pause the game, since the player has to spell on
// the wheel. It moves the whole menu into the game layer, once, and disables its buttons.
void HudLayer::checkforFirstLevelTutorial() {
    if (!prefs()->getBoolForKey("TutorialStart", false) || !m_pGameLayer || !m_pMenu) return;
    // Below the play field's dimming for the rest of this screen, so only the wheel's letters stand out.
    if (m_pMenu->getParent() != m_pGameLayer) {
        m_pMenu->retain();
        m_pMenu->removeFromParentAndCleanup(false);
        m_pGameLayer->addChild(m_pMenu, m_pMenu->getLocalZOrder());
        m_pMenu->release();
    }
    setEnableButtons(false);
    m_bBackKeyBlocked = true;
}

// Clears its own flag so that the lesson does not return, then arms the shuffle lesson for level 3
// unless the player has already used a shuffle.
void HudLayer::removeHintTutorial() {
    endPowerTutorial(m_pHintBtn);
    if (m_pHintBtn) restorePrice(m_pHintBtn, "70");
    prefs()->setBoolForKey("TutorialHint", false);
    if (!prefs()->getBoolForKey("shuffleused", false)) prefs()->setBoolForKey("Tutorialshuffle", true);
}

void HudLayer::removeShuffleTutorial() {
    endPowerTutorial(m_pShuffleBtn);
    prefs()->setBoolForKey("Tutorialshuffle", false);
}

void HudLayer::removeRevealTutorial() {
    endPowerTutorial(m_pRevealBtn);
    if (m_pRevealBtn) restorePrice(m_pRevealBtn, "150");
    prefs()->setBoolForKey("TutorialREVEAL", false);
    // Runs last, after endPowerTutorial() has enabled all the buttons, so that what it sets for
    // the reveal button is not overwritten.
    checkforRevealLetteroption();
}
