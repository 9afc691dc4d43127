/*
 * Builds the level map screen and records its name in the shared global before the map layer is
 * created.
 */
#include "app/LevelScene.h"

#include "app/Globals.h"
#include "app/SceneSupport.h"
#include "world/LevelLayer.h"

LevelScene* LevelScene::create() { return createInitialized<LevelScene>(); }

bool LevelScene::init() {
    if (!engine::Scene::init()) return false;
    me_strScreenName = "LevelScreen";
    m_pLevelLayer = addScreenLayer<LevelLayer>(this);
    return true;
}
