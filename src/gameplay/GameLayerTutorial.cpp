// The play field's side of the first-level tutorial: the dimming, the text box and the hand-off to the wheel.
#include "gameplay/GameLayer.h"

#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "app/SceneSupport.h"
#include "gameplay/GameNodes.h"
#include "gameplay/HudLayer.h"
#include "gameplay/OptionGrid.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace {
// Above the tiles and letters (z 3 and 4); the tiles of the taught word are raised above it.
constexpr int kTutorialZOrder = 5;
} // namespace

void GameLayer::checkforFirstLevelTutorial() {
    GameStateManager::getInstance()->SetGameState(GAME_STATE_PAUSED);
    removeTutorial();
    m_pTutorNode = engine::Node::create();
    m_pTutorNode->setPosition(engine::Vec2::ZERO);
    addChild(m_pTutorNode, kTutorialZOrder);

    engine::Sprite* dim = createGameSprite("pixel.png", {64.0f, 64.0f});
    // The whole screen dims, beside the safe area too.
    stretchOverScreen(dim);
    dim->setColor(engine::Color3B::BLACK);
    dim->setOpacity(200);
    m_pTutorNode->addChild(dim);

    m_pTutorBox = createGameSprite("Tutorials-box.png", {560.0f, 200.0f});
    m_pTutorBox->setScale(m_fScale);
    m_pTutorBox->setPosition(m_safeOrigin.x + m_safeSize.width / 2, m_safeOrigin.y + m_safeSize.height / 2 + 120);
    m_pTutorNode->addChild(m_pTutorBox);

    const engine::Size box = m_pTutorBox->getContentSize();
    const std::string text = LanguageTranslator::getInstance()->getTranslatorStringWithTag("Tutorfirst");
    const float size = me_Language == "TAMIL" ? 30.0f : 45.0f;
    m_pWordsLbl = createGameLabel(text, size, {box.width - 20, 150}, kSystemFont, size, {box.width - 20, 150});
    m_pWordsLbl->setTextColor(engine::Color4B::WHITE);
    m_pWordsLbl->setPosition(box.width / 2, box.height / 2 + 10);
    m_pTutorBox->addChild(m_pWordsLbl);
    if (m_pOptionGrid) m_pOptionGrid->setLocalZorderForTutorial();
    // The taught word may make the text longer than the box: it wraps, then shrinks.
    fitLabelInside(m_pWordsLbl, box.width - 20, 150);
    GameStateManager::getInstance()->SetGameState(GAME_STATE_PLAYING);
    InterfaceManagerInstance::getInstance()->getInterfaceManager()->PostFirebaseAnalyticsEvent("Tutorial_Start", "", "",
                                                                                               "", "");
}

void GameLayer::checkforTutorialRemove() {
    if (m_pOptionGrid) m_pOptionGrid->checkforTutorialRemove();
}
