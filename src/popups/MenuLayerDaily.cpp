// The main menu's daily puzzle button: under the daily missions' calendar, with a badge while today is open.
#include "popups/MenuLayer.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "goals/DailyProgress.h"
#include "goals/DailyPuzzle.h"
#include "popups/ButtonFactory.h"
#include "popups/PopUpManager.h"

#include "engine/render/Sprite.h"
#include "engine/ui/MenuItemSprite.h"

// Needs the calendar button and `m_fDailyBottom` to be set already, since both place this button.
// It is handed back through `items` for the caller to put in a menu.
void MenuLayer::buildDailyPuzzleButton(const engine::Rect& safe, std::vector<engine::MenuItemSprite*>& items) {
    m_pDailyPuzzleBtn = getButtonMade("daily-puzzle-button.png", [this](engine::Ref* s) { dailyPuzzleBtnCallback(s); });
    if (!m_pDailyPuzzleBtn) return;
    m_pDailyPuzzleBtn->setScale(m_fScale);
    // The anchor is the middle of the top edge, so the y below is where the button starts and a
    // larger scale grows it downwards.
    m_pDailyPuzzleBtn->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    const float x = m_pDailyEventBtn ? m_pDailyEventBtn->getBoundingBox().getMidX() : safe.getMinX() + 90.0f * m_fScale;
    // Below the missions badge that hangs under the calendar.
    m_pDailyPuzzleBtn->setPosition(x, m_fDailyBottom - 34.0f * m_fScale);
    items.push_back(m_pDailyPuzzleBtn);
    if ((m_pDailyPuzzleBadge = engine::Sprite::create("Claim.png"))) {
        // The badge is a child, so it is placed in the button's unscaled space: on a 200-wide
        // button it sits at x = 170, and the button's scale applies on top.
        const engine::Size size = m_pDailyPuzzleBtn->getContentSize();
        m_pDailyPuzzleBadge->setPosition(size.width * 0.85f, size.height * 0.85f);
        m_pDailyPuzzleBtn->addChild(m_pDailyPuzzleBadge, 3);
    }
    updateDailyPuzzleBadge();
}

void MenuLayer::updateDailyPuzzleBadge() {
    if (!m_pDailyPuzzleBadge) return;
    // The state is kept per language and day, so the badge is right only until either changes;
    // call this again then.
    m_pDailyPuzzleBadge->setVisible(DailyProgress::getState(me_Language, DailyPuzzle::today()) == DailyState::Open);
}

void MenuLayer::dailyPuzzleBtnCallback(engine::Ref*) {
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    // Asked before the menu's buttons are disabled, so a refusal leaves the menu usable.
    if (!m_pPopUpManager || !m_pPopUpManager->canLoadPopUp(POPUP_DAILY_PUZZLE)) return;
    setEnableButtons(false);
    m_pPopUpManager->LoadPopUp(POPUP_DAILY_PUZZLE);
}
