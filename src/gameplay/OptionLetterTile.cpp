/*
 * Builds one wheel letter out of several nodes and keeps them in step. The tile picture and the
 * letter are separate children of the game layer, so that the joining lines can draw between other
 * layers and below the letter; every move or resize therefore has to be applied to both. The count
 * badge, its number and the key digit are children of the tile picture and follow it without
 * further work. Selecting and deselecting go through one tagged scale action, while a shuffle
 * replaces whatever actions are running with a trip through the centre.
 */
#include "gameplay/OptionLetterTile.h"

#include "app/GameStateManager.h"
#include "gameplay/ComfortLook.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameNodes.h"
#include "gameplay/OptionGrid.h"
#include "localisation/LangLabel.h"
#include "popups/ComfortSettings.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <tuple>

namespace {
// Added to the tile position wherever the letter is placed, at building and at the end of a
// shuffle; the two uses must agree or letters would shift after a shuffle.
const engine::Vec2 kLabelOffset(10.5f, 10.5f);
// Tiles draw above the joining lines and glows (behind them), letters above everything.
constexpr int kTileZOrder = 3;
constexpr int kLetterZOrder = 4;
// A selected tile grows a little so the chosen letters stand out; the action's tag lets moves run alongside.
constexpr float kSelectedGrowth = 1.1f;
constexpr int kPopActionTag = 7302;

// With reduced motion the tiles jump to their new places.
engine::Sequence* throughCentre(const engine::Vec2& centre, const engine::Vec2& end) {
    // The same time serves for the way in, the wait and the way out: with a step of 0.2 the whole
    // trip takes 0.6 seconds.
    const float step = ComfortSettings::getMotionTime(0.2f);
    return engine::Sequence::create(engine::MoveTo::create(step, centre), engine::DelayTime::create(step),
                                    engine::MoveTo::create(step, end));
}
} // namespace

OptionLetterTile::OptionLetterTile(GameLayer* layer, const engine::Vec2& position, const std::string& letter, int count,
                                   float scale)
    : m_pLayer(layer), m_strLetter(letter), m_iCount(count) {
    engine::Sprite* tile = createGameSprite("text-box_tile.png", {140.0f, 140.0f});
    tile->setPosition(position);
    tile->setScale(scale);
    tile->setColor(ComfortLook::getWheelTile());
    layer->addChild(tile, kTileZOrder);
    m_pTileSprite = tile;
    // Kept because later resizes are relative to it; the sprite's own scale changes while the tile
    // is selected.
    m_fScale = scale;

    engine::Sprite* badge = createGameSprite("number-box.png", {50.0f, 50.0f});
    const engine::Vec2 corner(tile->getContentSize().width,
                              tile->getBoundingBox().size.height + badge->getBoundingBox().size.height / 2);
    badge->setPosition(corner);
    badge->setVisible(false);
    // The number sits at z 2 over the badge at z 1, both at the same corner and both hidden at
    // first.
    tile->addChild(badge, 1, "countSpr");

    engine::Label* countLabel =
        engine::Label::createWithTTF(engine::formatString("%d", count), kDisplayFont, 26, {0, 60},
                                     engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    // An empty label stands in when the font cannot be loaded, so the calls below have an object
    // to work on.
    if (!countLabel) countLabel = engine::Label::create();
    countLabel->setPosition(corner);
    countLabel->setVisible(false);
    tile->addChild(countLabel, 2, "countLabel");
    m_pCountLabel = countLabel;

    engine::Label* label = createGameLabel(letter, 60, {0, 60}, kDisplayFont, 60, {0, 150});
    label->setPosition(position + kLabelOffset);
    label->setTag(1);
    label->enableBold();
    label->setColor(ComfortLook::getWheelLetter());
    // Above the joining lines and the highlight glows, so the letters stay readable during a drag.
    layer->addChild(label, kLetterZOrder);
    // Measured, so wide letters of any script (conjuncts, vowel signs) stay inside the disc.
    fitLabelInside(label, tile->getBoundingBox().size.width * kLetterRoom, 0);
    m_pLetterLabel = label;
}

OptionLetterTile::~OptionLetterTile() = default;

void OptionLetterTile::EnterTheKey() {
    // Outside play the letter is dropped, not queued.
    if (GameStateManager::getInstance()->getGameState() != GAME_STATE_PLAYING) return;
    if (OptionGrid* grid = m_pLayer->getOptionGrid()) grid->addSelectedLetter(m_strLetter);
}

void OptionLetterTile::onTouch() {
    m_bSelected = true;
    popTo(kSelectedGrowth);
}

void OptionLetterTile::onTouchEnd() {
    // Only a selected tile has grown, so calling this on an unselected one starts no action.
    if (m_bSelected) popTo(1.0f);
    m_bSelected = false;
}

// Both targets are absolute scales, so a pop interrupted halfway still ends at the right size. A
// tile built at 0.8 goes to 0.88 when selected and back to 0.8 afterwards.
void OptionLetterTile::popTo(float factor) {
    // Stopping the earlier pop first keeps two scale actions from pulling at the same node when a
    // tile is selected and released quickly.
    m_pTileSprite->stopActionByTag(kPopActionTag);
    m_pLetterLabel->stopActionByTag(kPopActionTag);
    const float time = ComfortSettings::getMotionTime(0.08f);
    engine::Action* tileGrow = engine::ScaleTo::create(time, m_fScale * factor);
    engine::Action* letterGrow = engine::ScaleTo::create(time, factor);
    tileGrow->setTag(kPopActionTag);
    letterGrow->setTag(kPopActionTag);
    m_pTileSprite->runAction(tileGrow);
    m_pLetterLabel->runAction(letterGrow);
}

void OptionLetterTile::shuffleOptionsTile(const engine::Vec2& centre, const engine::Vec2& position) {
    m_pTileSprite->stopAllActions();
    m_pLetterLabel->stopAllActions();
    // Each node gets a sequence of its own, because their end points differ by the letter offset.
    m_pTileSprite->runAction(throughCentre(centre, position));
    m_pLetterLabel->runAction(throughCentre(centre, position + kLabelOffset));
}

void OptionLetterTile::setCount(int count) {
    // Changes the number only; whether the badge shows is left as it was.
    m_iCount = count;
    m_pCountLabel->setString(engine::formatString("%d", count));
}

void OptionLetterTile::showKeyDigit(int digit) {
    const std::string text = engine::formatString("%d", digit);
    // The keycap and its label are built on the first call; later calls only replace the text.
    if (!m_pDigitLabel) {
        // A light keycap with a dark edge in the lower left corner: nothing like the count's purple disc in the
        // upper right, so the two never read as one kind of mark.
        constexpr float kCap = 36.0f, kEdge = 3.0f;
        // Unscaled size, as the children are placed in the tile's own coordinates: a 140 by 140
        // picture puts the corner at (28, 28).
        const engine::Size face = m_pTileSprite->getContentSize();
        const engine::Vec2 corner(face.width * 0.2f, face.height * 0.2f);
        for (const auto& [side, colour, z, name] :
             {std::tuple{kCap + 2 * kEdge, engine::Color3B(58, 36, 92), 3, "keyDigitEdge"},
              std::tuple{kCap, engine::Color3B(255, 250, 235), 3, "keyDigitBox"}}) {
            auto* cap = engine::Sprite::create("pixel.png");
            if (!cap) continue;
            cap->setColor(colour);
            // Stretches the picture to the wanted side, 42 for the edge and 36 for the face, which
            // leaves a rim of 3 all round. The lower bound of 1 avoids dividing by zero for an
            // empty picture.
            cap->setScale(side / std::max(1.0f, cap->getContentSize().width),
                          side / std::max(1.0f, cap->getContentSize().height));
            cap->setPosition(corner);
            m_pTileSprite->addChild(cap, z, name);
        }
        engine::Label* label = engine::Label::createWithTTF(text, kDisplayFont, 24, {0, 60},
                                                            engine::TextHAlignment::CENTER,
                                                            engine::TextVAlignment::CENTER);
        if (!label) label = engine::Label::create();
        label->setTextColor(engine::Color4B(58, 36, 92, 255));
        label->setPosition(corner);
        m_pTileSprite->addChild(label, 4, "keyDigit");
        m_pDigitLabel = label;
    }
    m_pDigitLabel->setString(text);
}
