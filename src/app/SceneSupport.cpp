#include "app/SceneSupport.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

void addBlackBackground(engine::Scene* scene) {
    scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255)));
}
