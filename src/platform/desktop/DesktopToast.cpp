/*
 * Builds a short message band over the running scene, which fades in, waits, fades out and removes
 * itself. The caller may use the returned node only while the toast is showing.
 */
#include "platform/desktop/DesktopToast.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

#include <algorithm>

engine::Node* DesktopToast::show(const std::string& text) {
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene || text.empty()) return nullptr;
    const engine::Rect safe = director->getSafeAreaRect();
    const float maxWidth = safe.size.width * 0.8f;

    // Height 0 lets long text wrap downwards within the given width.
    auto* label = engine::Label::createWithSystemFont(text, "fonts/arial.ttf", 30.0f, engine::Size(maxWidth, 0.0f),
                                                      engine::TextHAlignment::CENTER);
    if (!label) return nullptr;
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    const engine::Size textSize = label->getContentSize();
    const float padding = 24.0f;
    // Padding is added on both sides, so text 300 wide makes a band of 348. The height gets the
    // padding once, 12 above and 12 below.
    const float width = std::min(maxWidth, textSize.width) + 2.0f * padding;
    const float height = textSize.height + padding;

    auto* band = engine::LayerColor::create(engine::Color4B(20, 20, 20, 215), width, height);
    band->setName(NODE_NAME);
    // Without this the fades would change the band alone and leave the text fully visible.
    band->setCascadeOpacityEnabled(true);
    band->setPosition(safe.getMidX() - width * 0.5f, safe.getMinY() + safe.size.height * 0.15f);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    label->setPosition(width * 0.5f, height * 0.5f);
    band->addChild(label);
    // Starts invisible, so that the fade-in does not begin with a flash.
    band->setOpacity(0);
    // The removal comes last, after 0.15 + 2.0 + 0.3 = 2.45 seconds.
    band->runAction(engine::Sequence::create(engine::FadeIn::create(0.15f), engine::DelayTime::create(2.0f),
                                             engine::FadeOut::create(0.3f), engine::RemoveSelf::create()));
    scene->addChild(band, TOAST_Z_ORDER);
    return band;
}
