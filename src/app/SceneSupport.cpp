#include "app/SceneSupport.h"

#include "engine/base/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <algorithm>

void addBlackBackground(engine::Scene* scene) {
    scene->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255)));
}

engine::Rect visibleRect() {
    const engine::Director* director = engine::Director::getInstance();
    return {director->getVisibleOrigin(), director->getVisibleSize()};
}

void coverScreen(engine::Node* picture, float least) {
    if (!picture) return;
    const engine::Rect screen = visibleRect();
    const engine::Size size = picture->getContentSize();
    float scale = least;
    if (size.width > 0 && size.height > 0)
        scale = std::max({least, screen.size.width / size.width, screen.size.height / size.height});
    picture->setScale(scale);
    picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    picture->setPosition(screen.getMidX(), screen.getMidY());
}

void stretchOverScreen(engine::Node* picture) {
    if (!picture) return;
    const engine::Rect screen = visibleRect();
    const engine::Size size = picture->getContentSize();
    if (size.width > 0 && size.height > 0)
        picture->setScale(screen.size.width / size.width, screen.size.height / size.height);
    picture->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    picture->setPosition(screen.getMidX(), screen.getMidY());
}
