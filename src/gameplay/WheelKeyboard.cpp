#include "gameplay/WheelKeyboard.h"

#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "gameplay/GameLayer.h"
#include "gameplay/HudLayer.h"
#include "gameplay/OptionGrid.h"
#include "gameplay/OptionLetterTile.h"

#include "engine/base/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/ui/MenuItemSprite.h"

namespace {
// Ahead of every listener tied to a node, so Escape with a word on the wheel never reaches the back key.
constexpr int kKeyPriority = -10;
} // namespace

WheelKeyboard::WheelKeyboard(GameLayer* layer, OptionGrid* wheel) : m_pLayer(layer), m_pWheel(wheel) {
    m_pListener = engine::EventListenerKeyboard::create();
    m_pListener->retain();
    m_pListener->onKeyPressed = [this](engine::KeyCode code, engine::Event* event) {
        if (keyPressed(code)) {
            m_UsedKeys.insert(code);
            event->stopPropagation();
        }
    };
    m_pListener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
        if (m_UsedKeys.erase(code)) event->stopPropagation();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_pListener,
                                                                                             kKeyPriority);
}

WheelKeyboard::~WheelKeyboard() {
    if (engine::Director* director = engine::Director::getInstanceIfExists())
        director->getEventDispatcher()->removeEventListener(m_pListener);
    m_pListener->release();
}

bool WheelKeyboard::keyPressed(engine::KeyCode code) {
    // Only the running game screen in play, and never in the middle of a drag.
    if (!m_pLayer->isRunning() || GameStateManager::getInstance()->getGameState() != GAME_STATE_PLAYING) return false;
    if (!m_pWheel->isIdle()) return false;
    bool used = false;
    if (const char letter = engine::keyLetter(code)) {
        used = me_Language == "ENGLISH" && pickLetter(letter);
    } else if (const int digit = engine::keyDigit(code); digit >= 0) {
        used = pickPlace(digit);
    } else if (code == engine::KeyCode::Enter) {
        used = m_pWheel->submitWord();
    } else if (code == engine::KeyCode::Backspace) {
        m_pWheel->removeLastLetter();
        used = true;
    } else if (code == engine::KeyCode::Back) {
        used = m_pWheel->cancelWord(); // with no word, Escape stays the back key
    } else if (code == engine::KeyCode::Space) {
        used = shuffle();
    }
    if (used) m_pWheel->showKeyDigits();
    return used;
}

bool WheelKeyboard::pickLetter(char letter) {
    // In wheel order, so the same key picks the same one of two equal letters.
    const std::string wanted(1, letter);
    for (size_t place = 0; OptionLetterTile* tile = m_pWheel->getTileAtPlace(place); ++place)
        if (tile->getLetter() == wanted && !tile->isSelected() && !tile->isLocked()) return m_pWheel->typeTile(tile);
    return true; // a letter not on the wheel is still the wheel's key: nothing else reads letters here
}

bool WheelKeyboard::pickPlace(int digit) {
    const size_t place = digit == 0 ? 9 : static_cast<size_t>(digit - 1);
    if (OptionLetterTile* tile = m_pWheel->getTileAtPlace(place)) m_pWheel->typeTile(tile);
    return true;
}

bool WheelKeyboard::shuffle() {
    HudLayer* hud = m_pLayer->getHudLayer();
    engine::MenuItemSprite* button = hud ? hud->getshuffleButton() : nullptr;
    // Through the button, so a shuffle by key keeps the button's own pause between shuffles.
    if (!button || !button->isEnabled() || !button->isVisible()) return false;
    button->activate();
    return true;
}
