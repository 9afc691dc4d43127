/*
 * Builds the scene around one layer, which init() adds only once the base scene has initialised.
 */
#include "app/CW_LevelScene.h"

#include "app/SceneSupport.h"
#include "world/CW_LevelLayer.h"

CW_LevelScene* CW_LevelScene::create() { return createInitialized<CW_LevelScene>(); }

bool CW_LevelScene::init() {
    if (!engine::Scene::init()) return false;
    m_pCW_LevelLayer = addScreenLayer<CW_LevelLayer>(this);
    return true;
}
