#include "PopUpFixture.h"

#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "popups/ComfortSettings.h"
#include "popups/PopUpFrame.h"
#include "popups/SettingPopUp.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/text/Label.h"
#include "engine/ui/MenuItemSprite.h"

#include <gtest/gtest.h>

namespace {

using engine::Color3B;

class ComfortSettingsTest : public PopUpFixture {
protected:
    void SetUp() override {
        PopUpFixture::SetUp();
        for (const auto& row : kRows) prefs()->setBoolForKey(ComfortSettings::getKey(row.which), false);
        m_listener = director->getEventDispatcher()->addCustomEventListener(
            "ComfortChanged", [this](engine::EventCustom*) { ++changes; });
    }
    void TearDown() override {
        director->getEventDispatcher()->removeEventListener(m_listener);
        for (const auto& row : kRows) prefs()->setBoolForKey(ComfortSettings::getKey(row.which), false);
        PopUpFixture::TearDown();
    }
    struct SwitchRow {
        ComfortSwitch which;
        const char* labelTag;
        const char* key;
    };
    static constexpr SwitchRow kRows[] = {{ComfortSwitch::LargeText, "LargeText", "ComfortLargeText"},
                                          {ComfortSwitch::HighContrast, "HighContrast", "ComfortHighContrast"},
                                          {ComfortSwitch::ReducedMotion, "ReducedMotion", "ComfortReducedMotion"}};
    int changes = 0;
    engine::EventListenerCustom* m_listener = nullptr;
};

TEST_F(ComfortSettingsTest, ContrastRatioFollowsTheWcagFormula) {
    struct Case {
        Color3B a, b;
        double ratio;
    };
    const Case cases[] = {{Color3B::WHITE, Color3B::BLACK, 21.0},
                          {Color3B::BLACK, Color3B::WHITE, 21.0},
                          {{128, 128, 128}, {128, 128, 128}, 1.0},
                          {{118, 118, 118}, Color3B::WHITE, 4.54},
                          {{255, 0, 0}, Color3B::WHITE, 4.0},
                          {{0, 0, 255}, Color3B::BLACK, 2.44}};
    for (const Case& c : cases)
        EXPECT_NEAR(ComfortSettings::getContrastRatio(c.a, c.b), c.ratio, 0.01) << int(c.a.r) << "," << int(c.a.b);
}

// Text that stood on pictures or light faces and could not be read: each pair reaches 4.5:1 with high contrast
// and 3:1 (large text) in the default look.
TEST_F(ComfortSettingsTest, HardTextReadsInEveryMode) {
    auto ink = [](const engine::Label* label) {
        const engine::Color4B c = label->getTextColor();
        return ComfortSettings::multiply({c.r, c.g, c.b}, label->getColor());
    };
    for (bool high : {false, true}) {
        ComfortSettings::setOn(ComfortSwitch::HighContrast, high);
        const double needed = high ? 4.5 : 3.0;
        for (const char* tag : {"LetterInfo", "CountryUnlock"}) {
            engine::Label* label = createLangLabel(tag, 45.0f);
            ASSERT_NE(label, nullptr);
            styleOnPanel(label);
            const Color3B face = ComfortSettings::multiply(ComfortSettings::kPanelFace, ComfortSettings::getPanelTint());
            EXPECT_GE(ComfortSettings::getContrastRatio(ink(label), face), needed)
                << tag << (high ? " with high contrast" : "");
        }
        // The place name's white letters over the black plate over the brightest picture there is.
        const auto through = static_cast<uint8_t>(255 - ComfortSettings::getPlacePlateOpacity());
        EXPECT_GE(ComfortSettings::getContrastRatio(Color3B::WHITE, {through, through, through}), needed);
    }
}

TEST_F(ComfortSettingsTest, HighContrastReachesEveryTextPanelAndBackdrop) {
    // A label of any colour, on any screen: with high contrast it is white on a black outline a tenth of its size.
    engine::Label* label = createLangLabel("Play", 40.0f);
    ASSERT_NE(label, nullptr);
    label->setTextColor(engine::Color4B(255, 244, 55, 255));
    label->enableOutline(engine::Color4B(196, 56, 63, 255), 1);
    for (bool high : {true, false, true}) {
        ComfortSettings::setOn(ComfortSwitch::HighContrast, high);
        EXPECT_EQ(engine::Label::isHighLegibility(), high);
        const engine::Color4B fill = label->getTextColor(), rim = label->getEffectColor();
        if (!high) {
            EXPECT_EQ(fill, engine::Color4B(255, 244, 55, 255)) << "its own colours come back";
            EXPECT_EQ(label->getOutlineSize(), 1.0f);
            continue;
        }
        EXPECT_EQ(fill, engine::Color4B::WHITE);
        EXPECT_EQ(rim, engine::Color4B::BLACK);
        EXPECT_GE(label->getOutlineSize(), 4.0f);
        // White text on the tinted panel and on the brightest pixel of a tinted backdrop, without the outline.
        for (const Color3B& under : {ComfortSettings::multiply(Color3B::WHITE, ComfortSettings::getPanelTint()),
                                     ComfortSettings::multiply(Color3B::WHITE, ComfortSettings::getBackdropTint())})
            EXPECT_GE(ComfortSettings::getContrastRatio(Color3B::WHITE, under), 4.5);
    }
    ComfortSettings::setOn(ComfortSwitch::HighContrast, false);
    EXPECT_EQ(ComfortSettings::getPanelTint(), Color3B::WHITE) << "the default look keeps its pictures";
    EXPECT_EQ(ComfortSettings::getBackdropTint(), Color3B::WHITE);
}

TEST_F(ComfortSettingsTest, EachSwitchRowFlipsItsMarkStoresItsKeyAndAnnouncesTheChange) {
    for (const SwitchRow& row : kRows) {
        changes = 0;
        auto* popUp = open<SettingPopUp>();
        ASSERT_NE(popUp->getButton(row.labelTag), nullptr) << row.labelTag;
        EXPECT_TRUE(popUp->isOffMarkShown(row.labelTag)) << "off until turned on";
        popUp->getButton(row.labelTag)->activate();
        EXPECT_FALSE(popUp->isOffMarkShown(row.labelTag));
        EXPECT_TRUE(prefs()->getBoolForKey(row.key, false)) << row.key;
        EXPECT_TRUE(ComfortSettings::isOn(row.which));
        EXPECT_EQ(changes, 1);
        // A reopened pop-up reads the stored switch; setting the same value again changes nothing.
        auto* again = open<SettingPopUp>();
        EXPECT_FALSE(again->isOffMarkShown(row.labelTag));
        ComfortSettings::setOn(row.which, true);
        EXPECT_EQ(changes, 1);
        again->getButton(row.labelTag)->activate();
        EXPECT_FALSE(prefs()->getBoolForKey(row.key, true));
        EXPECT_EQ(changes, 2);
    }
    EXPECT_TRUE(results.empty()) << "switches leave the pop-up open";
}

TEST_F(ComfortSettingsTest, LargerTextDrawsSharedLabelsLargerAndWrapsWhatWouldShrink) {
    const std::string sentence = "Choose the language you want to play in";
    struct Look {
        float fontSize;
        int lines;
        float scale;
    };
    auto look = [&](float width) {
        engine::Label* label = createLangTextLabel(sentence, 40.0f, false, false);
        fitLabel(label, width, 200.0f);
        return Look{label->getFontSize(), label->getStringNumLines(), label->getScale()};
    };
    // Too long to shrink past reading: it wraps between words at every size, never under the legible size.
    const Look narrow = look(300.0f);
    EXPECT_GT(narrow.lines, 1);
    EXPECT_GE(narrow.fontSize * narrow.scale, kLegibleFontSize / (m_fScale > 0 ? std::min(m_fScale, 1.0f) : 1.0f) - 0.01f);
    const Look plain = look(500.0f);
    ComfortSettings::setOn(ComfortSwitch::LargeText, true);
    const Look large = look(500.0f);
    EXPECT_FLOAT_EQ(plain.fontSize, 40.0f);
    EXPECT_FLOAT_EQ(large.fontSize, 40.0f * ComfortSettings::getTextScale());
    EXPECT_EQ(plain.lines, 1);
    EXPECT_GT(large.lines, 1) << "wrapped rather than shrunk";
    EXPECT_GT(large.fontSize * large.scale, plain.fontSize * plain.scale) << "and so drawn larger";

    // A single word cannot wrap: it shrinks to fit as before.
    engine::Label* word = createLangTextLabel("Notifications", 40.0f, false, false);
    fitLabel(word, 120.0f, 0.0f);
    EXPECT_EQ(word->getStringNumLines(), 1);
    EXPECT_LE(word->getBoundingBox().size.width, 120.5f);

    // Buttons made by the pop-ups follow too.
    auto* popUp = open<SettingPopUp>();
    auto* label = popUp->getButton("Feedback")->getChildByName<engine::Label>("label");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getFontSize(), 35.0f * ComfortSettings::getTextScale());
}

} // namespace

TEST_F(ComfortSettingsTest, TheSettingsOnShowLayThemselvesOutAgainWithLargerText) {
    auto* settings = open<SettingPopUp>();
    const auto captionSize = [&] {
        auto* label = settings->getButton("Sound")->getChildByName<engine::Label>("label");
        return label->getFontSize() * label->getScale();
    };
    const float before = captionSize();
    settings->getButton("LargeText")->activate();
    director->stepFrames(1);
    EXPECT_GT(captionSize(), before) << "rebuilt on show, not only when opened again";
    EXPECT_FALSE(settings->isOffMarkShown("LargeText"));
    settings->getButton("LargeText")->activate();
    director->stepFrames(1);
    EXPECT_NEAR(captionSize(), before, 0.01f);
    EXPECT_TRUE(settings->isOffMarkShown("LargeText"));
}
