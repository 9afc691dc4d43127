/*
 * Builds one slot of an answer row and plays its reveal, shake and coin effects. The box sprite is
 * a child of the layer, while the coin and the letter label are children of the box and so follow
 * its position and scale. Both ways of showing a letter go through reveal, which marks the slot
 * filled at once and lets the picture catch up through actions.
 */
#include "gameplay/AnswerLetterTile.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "gameplay/ComfortLook.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameNodes.h"
#include "gameplay/HudLayer.h"
#include "localisation/LangLabel.h"
#include "popups/ComfortSettings.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

AnswerLetterTile::AnswerLetterTile(GameLayer* layer, const engine::Vec2& position, const std::string& letter,
                                   float scale, bool coin)
    : m_pLayer(layer), m_Position(position), m_strLetter(letter), m_bCoin(coin) {
    engine::Sprite* tile = createGameSprite("text-box.png", {111.0f, 115.0f});
    tile->setPosition(position);
    tile->setScale(scale);
    layer->addChild(tile, 2);
    m_pTileSprite = tile;
    const engine::Size size = tile->getContentSize();
    const engine::Vec2 middle(size.width / 2 + 5, size.height / 2 + 5.5f);

    if (coin) {
        engine::Sprite* coinSprite = createGameSprite("big-coins.png", {86.0f, 92.0f});
        coinSprite->setPosition(middle);
        tile->addChild(coinSprite, 1);
        coinSprite->runAction(engine::RepeatForever::create(engine::RotateBy::createAboutVerticalAxis(0.7f, 45)));
        m_pCoinSprite = coinSprite;
    }

    engine::Label* label = createGameLabel("", 55, {0, 200}, kDisplayFont, 60, {0, 200});
    label->setColor(ComfortLook::getGridLetter());
    // Starts empty and hidden. reveal sets the text, and ComfortLook reads the visibility to tell
    // whether the letter is on show.
    label->setVisible(false);
    label->setPosition(middle);
    tile->addChild(label, 2);
    m_pLetterLabel = label;
}

AnswerLetterTile::~AnswerLetterTile() = default;

void AnswerLetterTile::setLetterVisible(float delay) {
    reveal(delay, true);
}

void AnswerLetterTile::onHintLetterVisible(float delay) {
    reveal(delay, false);
}

void AnswerLetterTile::reveal(float delay, bool burst) {
    if (m_pCoinSprite) m_pCoinSprite->setVisible(false);
    // Set before any action runs, because callers use HasContain straight afterwards to pick the
    // next empty slot and to detect a complete row.
    m_bFilled = true;
    m_pLetterLabel->setString(m_strLetter);
    // Measured in the tile's own units (the label is its child): the letter stays on the slot's face.
    const engine::Size face = m_pTileSprite->getContentSize();
    fitLabelInside(m_pLetterLabel.get(), face.width - 24, face.height - 10);

    engine::Sprite* tile = m_pTileSprite.get();
    engine::Label* label = m_pLetterLabel.get();
    const float scale = tile->getScale();
    const float pop = ComfortSettings::getMotionTime(0.1f);
    // The letter and the tint appear after the pop: with a delay of 0.3 s and a pop of 0.1 s each
    // way, that is at 0.5 s. The tint is looked up at that moment, so a comfort switch changed
    // during the wait is respected.
    tile->runAction(
        engine::Sequence::create(engine::DelayTime::create(delay), engine::ScaleTo::create(pop, scale + 0.15f),
                                 engine::ScaleTo::create(pop, scale), engine::CallFunc::create([label, tile] {
                                     label->setVisible(true);
                                     tile->setColor(ComfortLook::getSolvedTile());
                                 })));
    if (burst) GameController::getInstance()->doParticleEffect(m_pLayer, m_Position, 10);
    // Each slot of the coin word sends its own coin, for hints as well as found words, 0.4 s from
    // now whatever the delay. The action runs on the layer and not on the slot, hence the weak
    // handle.
    if (m_bCoin) {
        const engine::Vec2 point(m_Position.x, m_Position.y + 35);
        engine::WeakHandle<AnswerLetterTile> self(this);
        m_pLayer->runAction(
            engine::Sequence::create(engine::DelayTime::create(0.4f), engine::CallFunc::create([self, point] {
                                         if (self) self->CoinAnimation(point);
                                     })));
    }
}

void AnswerLetterTile::animateGrids() {
    // A shake says "already found"; with reduced motion the word's sound says it alone.
    if (ComfortSettings::isOn(ComfortSwitch::ReducedMotion)) return;
    engine::Sprite* tile = m_pTileSprite.get();
    // The moves go to absolute points built from the stored position, so a shake begun during
    // another one still ends at the slot's own place.
    const engine::Vec2 start = m_Position;
    tile->runAction(engine::Sequence::create(engine::MoveTo::create(0.1f, {start.x - 15, start.y}),
                                             engine::MoveTo::create(0.1f, {start.x + 15, start.y}),
                                             engine::MoveTo::create(0.1f, start)));
}

void AnswerLetterTile::CoinAnimation(const engine::Vec2& point) {
    if (HudLayer* hud = m_pLayer->getHudLayer()) hud->coinAddAnimation(point);
}
