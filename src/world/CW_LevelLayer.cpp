#include "world/CW_LevelLayer.h"

#include "localisation/LangLabel.h"

CW_LevelLayer* CW_LevelLayer::create() {
    auto* layer = new CW_LevelLayer();
    layer->init();
    layer->autorelease();
    return layer;
}

bool CW_LevelLayer::init() { return Layer::init(); }

engine::Label* CW_LevelLayer::createLabelBasedOnLang(const std::string& tag, float fontSize) {
    return createLangLabel(tag, fontSize);
}
