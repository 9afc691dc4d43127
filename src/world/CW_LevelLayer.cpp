#include "world/CW_LevelLayer.h"

#include "app/GameController.h"
#include "localisation/LangLabel.h"

CW_LevelLayer* CW_LevelLayer::create() {
    auto* layer = new CW_LevelLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool CW_LevelLayer::init() {
    if (!Layer::init()) return false;
    GameController::getInstance()->showBanner();
    return true;
}

engine::Label* CW_LevelLayer::createLabelBasedOnLang(const std::string& tag, float fontSize) {
    return createLangLabel(tag, fontSize);
}
