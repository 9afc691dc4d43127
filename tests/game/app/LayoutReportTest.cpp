#include "AppTestEnv.h"

#include "app/Globals.h"
#include "app/LayoutReport.h"
#include "localisation/LangLabel.h"
#include "popups/ButtonFactory.h"

#include "engine/base/Director.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include "rapidjson/document.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;

class LayoutReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        me_Language = "TAMIL";
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }

    engine::Label* label(engine::Node* parent, const std::string& text, const Vec2& at) {
        auto* made = createLangTextLabel(text, 30.0f, false, false);
        made->setPosition(at);
        parent->addChild(made, 5);
        return made;
    }

    const LayoutReport::Entry* find(const LayoutReport& report, const std::string& text) {
        for (const LayoutReport::Entry& entry : report.labels)
            if (entry.text == text) return &entry;
        return nullptr;
    }

    AppTestEnv env;
    engine::Scene* scene = nullptr;
};

TEST_F(LayoutReportTest, LabelsStandOnTheirPanelButtonOrTheScreen) {
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    const Vec2 middle(safe.getMidX(), safe.getMidY());
    auto* panel = engine::Sprite::create("PopUp_Bg.png");
    ASSERT_NE(panel, nullptr);
    panel->setPosition(middle);
    scene->addChild(panel, 1);
    label(scene, "தலைப்பு", middle + Vec2(0, 100));
    auto* button = getButtonMade("empty_smallButton.png", [](engine::Ref*) {});
    ASSERT_NE(button, nullptr);
    auto* menu = engine::Menu::create(button);
    menu->setPosition(middle);
    scene->addChild(menu, 2);
    label(button, "சரி", Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
    // Under a button but off its face: a caption, standing on the panel around it.
    label(button, "குறிப்பு", Vec2(button->getContentSize().width / 2, -40));
    label(scene, "ஓரம்", Vec2(safe.getMinX() + 40, safe.getMinY() + 20));
    engine::Director::getInstance()->stepFrames(1);

    const LayoutReport report = LayoutReport::capture();
    ASSERT_EQ(report.language, "TAMIL");
    const auto kindOf = [&](const std::string& text) {
        const LayoutReport::Entry* entry = find(report, text);
        EXPECT_NE(entry, nullptr) << text;
        if (!entry) return std::string("missing");
        return std::string(LayoutReport::getKindName(
            entry->frame < 0 ? LayoutReport::FrameKind::Screen : report.frames[size_t(entry->frame)].kind));
    };
    EXPECT_EQ(kindOf("தலைப்பு"), "popup");
    EXPECT_EQ(kindOf("சரி"), "button");
    EXPECT_EQ(kindOf("குறிப்பு"), "popup");
    EXPECT_EQ(kindOf("ஓரம்"), "screen");
    // Window pixels, y down: the label near the bottom of the design area has the largest y.
    EXPECT_GT(find(report, "ஓரம்")->box.origin.y, find(report, "தலைப்பு")->box.origin.y);

    rapidjson::Document json;
    json.Parse(report.toJson().c_str());
    ASSERT_TRUE(json.IsObject());
    EXPECT_TRUE(json["screen"].IsArray());
    EXPECT_STREQ(json["language"].GetString(), "TAMIL");
    for (const auto& entry : json["labels"].GetArray()) {
        EXPECT_TRUE(entry["text"].IsString());
        EXPECT_EQ(entry["box"].Size(), 4u);
        EXPECT_TRUE(entry["frame"].IsNull() || entry["frame"].Size() == 4u);
        EXPECT_TRUE(entry["frameKind"].IsString());
    }
}

TEST_F(LayoutReportTest, WhatACoverHidesIsNotReported) {
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    label(scene, "பின்னால்", Vec2(safe.getMidX(), safe.getMidY()))->setLocalZOrder(1);
    auto* dim = engine::Sprite::create("pixel.png");
    ASSERT_NE(dim, nullptr);
    dim->setScale(safe.size.width / dim->getContentSize().width, safe.size.height / dim->getContentSize().height);
    dim->setPosition(safe.getMidX(), safe.getMidY());
    dim->setOpacity(180);
    scene->addChild(dim, 2);
    auto* front = label(scene, "முன்னால்", Vec2(safe.getMidX(), safe.getMidY() + 100));
    front->setLocalZOrder(3);
    auto* reading = label(scene, "pakal", Vec2(safe.getMidX(), safe.getMidY() - 100));
    reading->setLocalZOrder(3);
    reading->setName(kLatinByDesignName);
    engine::Director::getInstance()->stepFrames(1);

    const LayoutReport report = LayoutReport::capture();
    EXPECT_EQ(find(report, "பின்னால்"), nullptr) << "the screen behind a pop-up's dimming";
    EXPECT_NE(find(report, "முன்னால்"), nullptr);
    EXPECT_EQ(report.latinByDesign, std::vector<std::string>{"pakal"});
}

// What the check reads of each text: the size its letters are drawn at, the characters no face had, and how it
// stands out from the pixels drawn behind it (the pairs chosen have known WCAG ratios).
TEST_F(LayoutReportTest, EachLabelsDrawnSizeEmptyBoxesAndContrastAreMeasured) {
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    struct Case {
        engine::Color3B ground, text;
        double low, high;
        uint8_t opacity = 255;
    };
    const Case cases[] = {
        {{255, 255, 255}, {0, 0, 0}, 20.5, 21.0},       // black on white: 21:1
        {{255, 255, 255}, {118, 118, 118}, 4.4, 4.7},   // #767676 on white: 4.54:1
        {{255, 255, 255}, {255, 255, 0}, 1.0, 1.2},     // yellow on white: 1.07:1
        {{255, 255, 255}, {0, 0, 0}, 2.9, 3.3, 110},    // black faded to 43%: #919191 on white, 3.1:1
    };
    const float y0 = safe.getMinY() + 100;
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto* ground = engine::LayerColor::create(engine::Color4B(cases[i].ground, 255), 300, 80);
        ground->setPosition(safe.getMinX() + 20, y0 + 120 * static_cast<float>(i));
        scene->addChild(ground, 1);
        engine::Label* text = label(ground, "நிறம் " + std::to_string(i), Vec2(150, 40));
        text->setTextColor(engine::Color4B(cases[i].text, 255));
        text->setOpacity(cases[i].opacity);
    }
    // A box narrower than "திருவனந்தபுரம்" cuts it; one as wide as its widest word does not.
    engine::Label* cut = label(scene, "திருவனந்தபுரம் நகரம்", Vec2(safe.getMidX(), safe.getMaxY() - 200));
    cut->setDimensions(60.0f, 0.0f);
    engine::Label* whole = label(scene, "சென்னை மதுரை கோவை", Vec2(safe.getMidX(), safe.getMaxY() - 300));
    whole->setDimensions(whole->getContentSize().width * 0.6f, 0.0f);
    engine::Label* scaled = label(scene, "\xF0\x9F\x82\xA1 அளவு", Vec2(safe.getMidX(), safe.getMaxY() - 100));
    scaled->setScale(0.5f);
    engine::Director::getInstance()->stepFrames(1);

    const LayoutReport report = LayoutReport::capture();
    const float pixelsPerUnit = engine::Director::getInstance()->getFrameScale().y;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const LayoutReport::Entry* entry = find(report, "நிறம் " + std::to_string(i));
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_GE(entry->contrast, cases[i].low) << i;
        EXPECT_LE(entry->contrast, cases[i].high) << i;
        EXPECT_NEAR(entry->fontSize, 30.0f * pixelsPerUnit, 0.1f);
        EXPECT_EQ(entry->notdef, "");
    }
    const LayoutReport::Entry* small = find(report, scaled->getString());
    ASSERT_NE(small, nullptr);
    EXPECT_NEAR(small->fontSize, 15.0f * pixelsPerUnit, 0.1f);
    EXPECT_EQ(small->notdef, "\xF0\x9F\x82\xA1") << "no bundled face has the playing card";
    EXPECT_FALSE(small->cutWord);
    ASSERT_NE(find(report, cut->getString()), nullptr);
    EXPECT_TRUE(find(report, cut->getString())->cutWord);
    ASSERT_NE(find(report, whole->getString()), nullptr);
    EXPECT_GT(whole->getStringNumLines(), 1);
    EXPECT_FALSE(find(report, whole->getString())->cutWord);
}

} // namespace
