#include "gameplay/OptionLetterTile.h"

#include "app/GameStateManager.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameNodes.h"
#include "gameplay/OptionGrid.h"
#include "localisation/LangLabel.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace {
const engine::Vec2 kLabelOffset(10.5f, 10.5f);

engine::Sequence* throughCentre(const engine::Vec2& centre, const engine::Vec2& end) {
    return engine::Sequence::create(engine::MoveTo::create(0.2f, centre), engine::DelayTime::create(0.2f),
                                    engine::MoveTo::create(0.2f, end));
}
} // namespace

OptionLetterTile::OptionLetterTile(GameLayer* layer, const engine::Vec2& position, const std::string& letter,
                                   int count, float scale)
    : m_pLayer(layer), m_strLetter(letter), m_iCount(count) {
    engine::Sprite* tile = createGameSprite("text-box_tile.png", {140.0f, 140.0f});
    tile->setPosition(position);
    tile->setScale(scale);
    layer->addChild(tile, 1);
    m_pTileSprite = tile;

    engine::Sprite* badge = createGameSprite("number-box.png", {50.0f, 50.0f});
    const engine::Vec2 corner(tile->getContentSize().width,
                              tile->getBoundingBox().size.height + badge->getBoundingBox().size.height / 2);
    badge->setPosition(corner);
    badge->setVisible(false);
    tile->addChild(badge, 1, "countSpr");

    engine::Label* countLabel = engine::Label::createWithTTF(engine::formatString("%d", count), kDisplayFont, 26,
                                                             {0, 60}, engine::TextHAlignment::CENTER,
                                                             engine::TextVAlignment::CENTER);
    if (!countLabel) countLabel = engine::Label::create();
    countLabel->setPosition(corner);
    countLabel->setVisible(false);
    tile->addChild(countLabel, 2, "countLabel");
    m_pCountLabel = countLabel;

    engine::Label* label = createGameLabel(letter, 60, {0, 60}, kDisplayFont, 60, {0, 150});
    label->setPosition(position + kLabelOffset);
    label->setTag(1);
    label->enableBold();
    // Above the joining lines and the highlight glows, so the letters stay readable during a drag.
    layer->addChild(label, 4);
    fitLabelWidth(label, tile->getBoundingBox().size.width - 25, 5, 60);
    m_pLetterLabel = label;
}

OptionLetterTile::~OptionLetterTile() = default;

void OptionLetterTile::EnterTheKey() {
    if (GameStateManager::getInstance()->getGameState() != GAME_STATE_PLAYING) return;
    if (OptionGrid* grid = m_pLayer->getOptionGrid()) grid->addSelectedLetter(m_strLetter);
}

void OptionLetterTile::shuffleOptionsTile(const engine::Vec2& centre, const engine::Vec2& position) {
    m_pTileSprite->stopAllActions();
    m_pLetterLabel->stopAllActions();
    m_pTileSprite->runAction(throughCentre(centre, position));
    m_pLetterLabel->runAction(throughCentre(centre, position + kLabelOffset));
}

void OptionLetterTile::setCount(int count) {
    m_iCount = count;
    m_pCountLabel->setString(engine::formatString("%d", count));
}
