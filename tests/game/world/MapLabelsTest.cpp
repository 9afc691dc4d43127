#include "support/WorldTestEnv.h"

#include "app/AppDelegate.h"
#include "app/Globals.h"
#include "app/LevelScene.h"
#include "world/LevelLayer.h"
#include "world/LevelOpener.h"
#include "world/StatsManager.h"

#include "engine/base/Director.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::Rect;

// How far a place name may stand from its own button, in map units.
constexpr float kNearEnough = 12.0f;

bool overlaps(const Rect& a, const Rect& b) {
    // A shared edge is no overlap; a rounding's worth of ink is not either.
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > 0.5f &&
           std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > 0.5f;
}

float gapBetween(const Rect& a, const Rect& b) {
    const float dx = std::max({0.0f, a.getMinX() - b.getMaxX(), b.getMinX() - a.getMaxX()});
    const float dy = std::max({0.0f, a.getMinY() - b.getMaxY(), b.getMinY() - a.getMaxY()});
    return std::max(dx, dy);
}

// The name's box with its painted letters, as the layout check measures it.
Rect inkBox(const engine::Label* label) {
    const Rect ink = label->getInkRect();
    return label->getBoundingBox().unionWithRect(label->getNodeToParentTransform().applyToRect(ink));
}

std::string describe(const Rect& r) {
    return "[" + std::to_string(int(r.getMinX())) + "," + std::to_string(int(r.getMinY())) + " " +
           std::to_string(int(r.size.width)) + "x" + std::to_string(int(r.size.height)) + "]";
}

// The real place map and pictures, on phone and tablet frames, in languages with short and long place names.
class MapLabelsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::destroyInstance(); }
    void TearDown() override { engine::Director::destroyInstance(); }

    LevelLayer* showMap(const engine::Size& frame, const std::string& language, const std::string& country,
                        int played) {
        engine::Director::destroyInstance();
        engine::Director* director = engine::Director::getInstance();
        director->setFrameSize(frame);
        director->setSafeAreaShapes(9.0f / 21.0f, 3.0f / 4.0f);
        director->setDesignResolutionSize(768, 1136, engine::ResolutionPolicy::NoBorder);
        m_fScale = AppDelegate::designScale(director->getSafeAreaRect().size);
        me_Language = language;
        auto* stats = StatsManager::getInstance();
        stats->LoadLevelMapData();
        stats->InitialUnlockedCountryForLanguages();
        stats->setCurrentCountry(country);
        prepareCurrentCountry();
        engine::Preferences::getInstance()->setIntegerForKey(
            "countriesPlayedLevelCount_" + country + "_" + language, played);
        auto* scene = LevelScene::create();
        director->runWithScene(scene);
        director->advanceTime(0.2);
        return scene->getLevelLayer();
    }

    WorldTestEnv env{true};
};

// Every name stands within reach of its own button and covers no other button, gift box, postcard, banner, pin
// or name of its page, and stays on its page.
TEST_F(MapLabelsTest, EveryPlaceNameStandsBesideItsOwnButtonAndHidesNothing) {
    struct Case {
        engine::Size frame;
        const char* language;
        const char* country;
        int played;
    };
    const Case cases[] = {
        {{1170, 2532}, "HINDI", "India", 0},     {{1170, 2532}, "ENGLISH", "America", 0},
        {{1080, 1920}, "TAMIL", "India", 7},     {{1536, 2048}, "MALAYALAM", "India", 12},
        {{1080, 2520}, "ENGLISH", "India", 3},   {{1080, 2400}, "BANGLA", "America", 4},
        {{1600, 900}, "GUJARATI", "India", 0},
    };
    for (const Case& c : cases) {
        const std::string where = std::string(c.language) + " " + c.country + " at " +
                                  std::to_string(int(c.frame.width)) + "x" + std::to_string(int(c.frame.height)) +
                                  " after " + std::to_string(c.played) + ": ";
        LevelLayer* map = showMap(c.frame, c.language, c.country, c.played);
        ASSERT_NE(map, nullptr);
        const auto& labels = map->getLocationLabels();
        const auto& buttons = map->getLevelButtons();
        ASSERT_EQ(labels.size(), buttons.size()) << where;
        ASSERT_FALSE(labels.empty()) << where;
        for (size_t i = 0; i < labels.size(); ++i) {
            ASSERT_NE(labels[i], nullptr) << where << i;
            engine::Node* page = labels[i]->getParent();
            ASSERT_EQ(page, buttons[i]->getParent()) << where << "name " << i << " shares its button's page";
            const Rect box = inkBox(labels[i]);
            const std::string name = where + "\"" + labels[i]->getString() + "\" " + describe(box);
            EXPECT_LE(gapBetween(box, buttons[i]->getBoundingBox()), kNearEnough) << name << " is far from its button";
            EXPECT_FALSE(overlaps(box, buttons[i]->getBoundingBox())) << name << " covers its own button";
            const engine::Size size = page->getContentSize();
            EXPECT_TRUE(box.getMinX() >= 0 && box.getMaxX() <= size.width && box.getMinY() >= 0 &&
                        box.getMaxY() <= size.height)
                << name << " leaves its page";
            for (engine::Node* other : page->getChildren()) {
                if (other == buttons[i] || other == labels[i] || !other->isVisible()) continue;
                const bool isButton = dynamic_cast<engine::Button*>(other) != nullptr;
                const bool isName = std::find(labels.begin(), labels.end(), other) != labels.end();
                const bool isPicture =
                    other->getName() == LevelLayer::kKeepClearName || other->getName() == LevelLayer::kPinName;
                if (!isButton && !isName && !isPicture) continue;
                const auto* otherName = dynamic_cast<const engine::Label*>(other);
                const Rect otherBox = otherName ? inkBox(otherName) : other->getBoundingBox();
                EXPECT_FALSE(overlaps(box, otherBox))
                    << name << " covers " << (isButton ? "a button" : isName ? "another name" : other->getName())
                    << " " << describe(otherBox);
            }
        }
    }
}

} // namespace
