/*
 * Sets up the launch screen: the base scene must initialise before the screen name is set and the
 * layer added.
 */
#include "app/SplashScene.h"

#include "app/Globals.h"
#include "app/SceneSupport.h"
#include "app/SplashLayer.h"

SplashScene* SplashScene::create() { return createInitialized<SplashScene>(); }

bool SplashScene::init() {
    if (!engine::Scene::init()) return false;
    me_strScreenName = "SplashScreen";
    m_pSplashLayer = addScreenLayer<SplashLayer>(this);
    return true;
}
