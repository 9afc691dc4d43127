/*
 * Assembles the game screen from a black layer, the play field and the HUD, and gives the two
 * layers pointers to each other. Either layer failing to build makes the whole scene fail.
 */
#include "app/GameScene.h"

#include "gameplay/GameLayer.h"
#include "goals/DailyPuzzle.h"
#include "gameplay/HudLayer.h"

#include "engine/scene/LayerColor.h"

GameScene* GameScene::create() {
    auto* scene = new GameScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool GameScene::init() {
    if (!engine::Scene::init()) return false;
    addChild(engine::LayerColor::create(engine::Color4B::BLACK));
    m_pGameLayer = GameLayer::create();
    m_pHudLayer = HudLayer::create();
    if (!m_pGameLayer || !m_pHudLayer) return false;
    addChild(m_pGameLayer, 1);
    addChild(m_pHudLayer, 2);
    // Both links must stand before the tutorial check below, which runs on the HUD.
    m_pGameLayer->setHudLayer(m_pHudLayer);
    m_pHudLayer->setGameLayer(m_pGameLayer);
    // The daily puzzle is no journey level: the first level's lesson never runs over it.
    if (!DailyPuzzle::isPlaying()) m_pHudLayer->checkforFirstLevelTutorial();
    return true;
}
