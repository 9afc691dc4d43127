#include "app/LogoRibbon.h"

#include "localisation/LangLabel.h"

#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <algorithm>

namespace {
// Where the picture's ribbon lies, as fractions of the logo (the picture is 620 x 260 with the ribbon's face
// from x 90 to 530 and y 190 to 238, counted from the top).
constexpr float kRibbonMidY = 46.0f / 260.0f, kRibbonWidth = 400.0f / 620.0f, kRibbonHeight = 38.0f / 260.0f;
} // namespace

void addLogoRibbonText(engine::Node* logo) {
    if (!logo) return;
    if (logo->getChildByName("motto")) logo->removeChildByName("motto");
    engine::Label* motto = createLangLabel("WordJourney", 30.0f);
    if (!motto) return;
    const engine::Size size = logo->getContentSize();
    motto->setTextColor(engine::Color4B(255, 244, 160, 255));
    motto->enableOutline(engine::Color4B(142, 26, 58, 255), 3);
    motto->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    motto->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    motto->setScale(std::min(1.0f, getLabelFitFactor(motto, size.width * kRibbonWidth, size.height * kRibbonHeight)));
    motto->setPosition(size.width / 2, size.height * kRibbonMidY);
    logo->addChild(motto, 1, "motto");
}
