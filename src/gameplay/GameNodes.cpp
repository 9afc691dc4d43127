#include "gameplay/GameNodes.h"

#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "popups/ComfortSettings.h"

#include "engine/render/DrawNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <algorithm>

engine::Sprite* createGameSprite(const std::string& file, const engine::Size& fallbackSize) {
    if (engine::Sprite* sprite = engine::Sprite::create(file)) return sprite;
    engine::Sprite* empty = engine::Sprite::create();
    empty->setContentSize(fallbackSize);
    return empty;
}

engine::Label* createGameLabel(const std::string& text, float ttfSize, const engine::Size& ttfDimensions,
                               const char* systemFace, float systemSize, const engine::Size& systemDimensions) {
    engine::Label* label = nullptr;
    const float scale = ComfortSettings::getTextScale();
    if (me_Language == "ENGLISH") {
        label = engine::Label::createWithTTF(text, kDisplayFont, ttfSize * scale, ttfDimensions,
                                             engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    }
    if (!label) {
        label = engine::Label::createWithSystemFont(text, systemFace, systemSize * scale, systemDimensions,
                                                    engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    }
    return label;
}

engine::Label* createTranslatedLabel(const std::string& tag, float fontSize) {
    if (engine::Label* label = createLangLabel(tag, fontSize)) return label;
    const std::string text = LanguageTranslator::getInstance()->getTranslatorStringWithTag(tag);
    return createGameLabel(text, fontSize, engine::Size::ZERO, kDisplayFont, fontSize, engine::Size::ZERO);
}

void fitLabelWidth(engine::Label* label, float maxWidth, float pad, float baseSize) {
    if (!label) return;
    const float width = label->getContentSize().width;
    if (width > maxWidth && width + pad > 0.0f)
        label->setFontSize(std::max(maxWidth / (width + pad) * baseSize, std::min(getLegibleFontSize(label), baseSize)));
}

void fitLabelInside(engine::Label* label, float maxWidth, float maxHeight) {
    if (!label) return;
    wrapLabelToFit(label, maxWidth, maxHeight);
    // Glyph sizes do not scale exactly with the font size (hinting, outlines): a second pass settles it.
    for (int pass = 0; pass < 2; ++pass) {
        const engine::Size text = label->getTextSize();
        float factor = 1.0f;
        if (maxWidth > 0 && text.width > maxWidth) factor = std::min(factor, maxWidth / text.width);
        if (maxHeight > 0 && text.height > maxHeight) factor = std::min(factor, maxHeight / text.height);
        const float legible = std::min(getLegibleFontSize(label), label->getFontSize());
        if (factor >= 1.0f || label->getFontSize() <= legible) return;
        label->setFontSize(std::max(label->getFontSize() * factor, legible));
    }
}

engine::Node* createSegmentNode(const engine::Vec2& from, const engine::Vec2& to, float radius,
                                const engine::Color4F& color) {
    engine::DrawNode* line = engine::DrawNode::create();
    line->drawSegment(from, to, radius, color);
    return line;
}
