// The level map's road: pages, places, level buttons, gift boxes and their states.
#include "world/LevelLayer.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "gameplay/GoalReports.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/ComfortSettings.h"
#include "popups/PopUpManager.h"
#include "world/StatsManager.h"

#include "engine/actions/JumpBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/base/Director.h"
#include "engine/render/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <string>

using engine::Vec2;

namespace {
// Button positions along the road, as fractions of the road picture (x from the left, y from the bottom).
const Vec2 kIndiaButtons[5] = {{0.8f, 0.25f}, {0.6f, 0.45f}, {0.35f, 0.6f}, {0.8f, 0.7f}, {0.3f, 0.81f}};
const Vec2 kRoadButtons[10] = {{0.25f, 0.04f}, {0.75f, 0.09f}, {0.6f, 0.19f}, {0.36f, 0.28f}, {0.42f, 0.35f},
                               {0.25f, 0.48f}, {0.71f, 0.6f},  {0.34f, 0.69f}, {0.61f, 0.78f}, {0.2f, 0.89f}};
const Vec2 kRoadPlaces[10] = {{0.25f, 0.08f}, {0.75f, 0.0f},  {0.8f, 0.19f}, {0.2f, 0.25f}, {0.7f, 0.36f},
                              {0.25f, 0.52f}, {0.8f, 0.63f},  {0.23f, 0.72f}, {0.75f, 0.81f}, {0.25f, 0.93f}};
const Vec2 kRoadGifts[2] = {{0.17f, 0.42f}, {0.62f, 0.93f}};
constexpr float kRoadHeightInPages = 2.35f;
constexpr int kPulseTag = 1;
const engine::Color3B kGrey(150, 150, 150);

bool assetExists(const std::string& file) {
    return !engine::FileUtils::getInstance()->fullPathForFilename(file).empty();
}

// A sprite of `file` stretched over `size`, its lower-left corner at `origin`.
engine::Sprite* addStretched(engine::Node* parent, const char* file, const Vec2& origin, const engine::Size& size,
                             int z) {
    auto* sprite = engine::Sprite::create(file);
    if (!sprite) return nullptr;
    const engine::Size picture = sprite->getContentSize();
    if (picture.width > 0 && picture.height > 0) sprite->setScale(size.width / picture.width, size.height / picture.height);
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setPosition(origin);
    parent->addChild(sprite, z);
    return sprite;
}

// Gives a gift box its picture: as it is when it is due, greyed when not. A box not yet earned still answers a
// tap (with what opens it); a claimed one is switched off.
void setGiftLook(engine::Button* box, const char* picture, bool due) {
    box->loadTextures(picture, picture);
    const bool claimed = std::string(picture) == "gift-box2.png";
    box->setEnabled(!claimed);
    box->setName(due || claimed ? "" : LevelLayer::kShutGiftName);
    if (engine::Sprite* normal = box->getRendererNormal()) normal->setColor(due ? engine::Color3B::WHITE : kGrey);
}

void removeMark(engine::Button* box) {
    if (box->getChildByName("mark")) box->removeChildByName("mark");
}
} // namespace

void LevelLayer::addGround(engine::Node* page, const Vec2& origin, const engine::Size& size, bool flippedY) {
    // Copies beside the page are mirrored, so each meets its neighbour edge to edge.
    const float reach = m_fPageInset + 1.0f;
    for (int k = -int(std::ceil(reach / size.width)); k <= int(std::ceil(reach / size.width)); ++k) {
        auto* bg = addStretched(page, "ingame-bg.jpg", origin + Vec2(size.width * float(k), 0.0f), size, 0);
        if (!bg) return;
        bg->setFlippedY(flippedY);
        bg->setFlippedX(k % 2 != 0);
        bg->setColor(ComfortSettings::getBackdropTint());
    }
}

engine::Button* LevelLayer::addLevelButton(engine::Node* road, const Vec2& at, int tag, float scale,
                                           const std::string& location) {
    auto* button = engine::Button::create("level-off.png");
    if (!button) return nullptr;
    button->setScale(scale);
    button->setPosition(at);
    button->setTag(tag);
    button->setEnabled(false);
    button->setPressedActionEnabled(true);
    button->addClickEventListener([this](engine::Ref* sender) { levelBtnCallBack(sender); });
    road->addChild(button, 3);
    m_levelButtons.push_back(button);
    engine::Label* label = createLangTextLabel(location, 45.0f, true, false);
    if (label) {
        label->setTextColor(engine::Color4B::WHITE);
        label->enableOutline(engine::Color4B(230, 126, 39, 255), 3);
        label->setAnchorPoint(Vec2(0.5f, 0.0f));
        label->setName("location");
        // Scaled with the map, not the button, so long names keep their size beside short ones.
        label->setScale(std::min(1.0f, scale / m_fScale) * m_fScale);
        label->setPosition(at + Vec2(0.0f, button->getBoundingBox().size.height / 2));
        road->addChild(label, 4);
    }
    m_locationLabels.push_back(label);
    return button;
}

engine::Button* LevelLayer::addGiftBox(engine::Node* page, const Vec2& at, int tag, float scale) {
    auto* box = engine::Button::create("gift-box1.png");
    if (!box) return nullptr;
    setGiftLook(box, "gift-box1.png", false);
    box->setScale(scale);
    box->setPosition(at);
    box->setTag(tag);
    box->addClickEventListener([this](engine::Ref* sender) { GiftButtonCallback(sender); });
    if (auto* mark = engine::Sprite::create("question-mark.png")) {
        mark->setScale(2.0f);
        mark->setOpacity(170);
        mark->setName("mark");
        mark->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
        box->addChild(mark, 2);
    }
    if (auto* glow = engine::Sprite::create("glow.png")) {
        glow->setScale(0.6f);
        glow->setPosition(at - Vec2(0.0f, 25.0f));
        page->addChild(glow, 2);
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 80.0f)));
    }
    page->addChild(box, 3);
    m_giftButtons.push_back(box);
    return box;
}

void LevelLayer::addLevelRegions(engine::Node* page, int state) {
    const engine::Size size = page->getContentSize();
    const std::string english = state < int(m_lists.places.size()) ? m_lists.places[size_t(state)] : std::string();
    const std::string shown = state < int(m_lists.shownPlaces.size()) ? m_lists.shownPlaces[size_t(state)] : english;
    auto* banner = engine::Sprite::create("coins_popup_Bg.png");
    float bannerHeight = 116.0f * m_fScale;
    float bannerTop = 0.0f;
    if (banner) {
        const engine::Size picture = banner->getContentSize();
        banner->setScale((size.width - 32.0f) / picture.width, m_fScale + 0.6f);
        banner->setAnchorPoint(Vec2(0.5f, 0.0f));
        banner->setPosition(size.width / 2, 10.0f * m_fScale);
        banner->setName(kKeepClearName);
        page->addChild(banner, 5);
        bannerHeight = banner->getBoundingBox().size.height;
        bannerTop = banner->getBoundingBox().getMaxY();
    }
    const float bannerMid = bannerTop - bannerHeight / 2;
    std::string picture = "In_Regions/" + english + ".png";
    if (english.empty() || !assetExists(picture)) picture = "Countries/India.png";
    if (auto* icon = engine::Sprite::create(picture)) {
        const float height = std::max(10.0f, bannerHeight - 40.0f);
        icon->setScale(height / icon->getContentSize().height);
        icon->setAnchorPoint(Vec2(1.0f, 0.5f));
        icon->setPosition(size.width - 40.0f * m_fScale, bannerMid);
        page->addChild(icon, 6);
    }
    if (auto* name = createLangTextLabel(me_Language == "ENGLISH" ? english : shown, 40.0f, true, true)) {
        name->setTextColor(engine::Color4B::WHITE);
        name->enableOutline(engine::Color4B::BLACK, 2);
        name->setAnchorPoint(Vec2(0.0f, 0.5f));
        name->setScale(m_fScale);
        name->setPosition(50.0f * m_fScale, bannerMid);
        page->addChild(name, 6);
    }
    if (auto* big = engine::Sprite::create(picture)) {
        // In the open ground left of the road's first bends, above the banner: at the page's middle it would
        // lie under the buttons and their names.
        const engine::Rect ground(0.04f * size.width, bannerTop + 16.0f * m_fScale, 0.42f * size.width,
                                  0.43f * size.height - bannerTop - 16.0f * m_fScale);
        const engine::Size own = big->getContentSize();
        float scale = m_fScale * 0.9f;
        if (own.width > 0 && own.height > 0)
            scale = std::min({scale, 0.94f * ground.size.width / own.width, 0.94f * ground.size.height / own.height});
        big->setScale(scale);
        big->setPosition(ground.getMidX(), ground.getMidY());
        big->setName(kKeepClearName);
        // A slight tilt that differs from page to page but not from run to run.
        big->setRotation(-float((state * 7 + 3) % 6));
        page->addChild(big, 1);
    }
}

void LevelLayer::createLevelMapScroll() {
    if (!m_pScrollView) return;
    const engine::Size page = m_pageSize;
    m_pScrollView->setInnerContainerSize(
        engine::Size(m_pScrollView->getContentSize().width, page.height * float(m_iStateCount)));
    engine::Node* inner = m_pScrollView->getInnerContainer();
    for (int i = 0; i < m_iStateCount; ++i) {
        auto* holder = engine::Node::create();
        holder->setContentSize(page);
        holder->setPosition(m_fPageInset, page.height * float(i));
        inner->addChild(holder);
        // Every other page mirrored, so the background's gradient meets itself at the seams.
        addGround(holder, Vec2::ZERO, page, i % 2 == 1);
        if (auto* road = addStretched(holder, "Level-road.png", Vec2::ZERO, page, 0)) road->setOpacity(200);
        addLevelRegions(holder, i);
        const float boxWidth = 150.0f * (m_fScale - 0.2f);
        addGiftBox(holder, Vec2(page.width / 2 + 0.6f * boxWidth, page.height * 0.87f), i, m_fScale - 0.2f);
        for (int j = 0; j < 5; ++j) {
            const int index = 5 * i + j;
            const std::string location = index < int(m_lists.shownRegions.size()) ? m_lists.shownRegions[size_t(index)]
                                                                                  : std::string();
            const Vec2 at(kIndiaButtons[j].x * page.width, kIndiaButtons[j].y * page.height);
            addLevelButton(holder, at, index + 1, m_fScale, location);
        }
    }
    applyButtonStates(true);
}

void LevelLayer::createLevelMapForDiffCountries() {
    if (!m_pScrollView) return;
    const engine::Size size(m_pageSize.width, m_pageSize.height * kRoadHeightInPages);
    m_pScrollView->setInnerContainerSize(engine::Size(m_pScrollView->getContentSize().width, size.height));
    auto* layout = engine::Node::create();
    layout->setContentSize(size);
    layout->setPosition(m_fPageInset, 0.0f);
    m_pScrollView->getInnerContainer()->addChild(layout);
    const engine::Size page(size.width, size.height / 3);
    float roadScaleY = m_fScale;
    for (int i = 0; i < 3; ++i) {
        addGround(layout, Vec2(0.0f, page.height * float(i)), page, i % 2 == 1);
        if (auto* road = addStretched(layout, "Level-road.png", Vec2(0.0f, page.height * float(i)), page, 0)) {
            road->setOpacity(150);
            road->setName("roadmap");
            roadScaleY = road->getScaleY();
        }
    }
    const int count = std::min(m_iStateCount, 10);
    for (int k = 0; k < count; ++k) {
        const Vec2 at(kRoadButtons[k].x * size.width, kRoadButtons[k].y * size.height);
        addLevelButton(layout, at, k + 1, roadScaleY - 0.1f, m_lists.shownPlaces[size_t(k)]);
    }
    addLevelPlacesForDiffCountries(layout);
    for (int i = 0; i < 2; ++i)
        addGiftBox(layout, Vec2(kRoadGifts[i].x * size.width, kRoadGifts[i].y * size.height), i, m_fScale - 0.2f);
    applyButtonStates(false);
}

void LevelLayer::addLevelPlacesForDiffCountries(engine::Node* layout) {
    const engine::Size size = layout->getContentSize();
    const int count = std::min(m_iStateCount, 10);
    for (int k = 0; k < count; ++k) {
        std::string file = m_strCountry + "/" + m_lists.places[size_t(k)] + ".png";
        if (!assetExists(file)) file = m_strCountry + "/" + m_strCountry + ".png";
        if (!assetExists(file)) file = "Countries/India.png";
        auto* picture = engine::Sprite::create(file);
        if (!picture) continue;
        picture->setScale(0.5f * m_fScale);
        picture->setName(kKeepClearName);
        picture->setAnchorPoint(Vec2(0.5f, 0.0f));
        picture->setPosition(kRoadPlaces[k].x * size.width, kRoadPlaces[k].y * size.height);
        layout->addChild(picture, 1);
    }
}

void LevelLayer::markCompleted(engine::Button* button) {
    button->loadTextures("working-level.png", "working-level.png");
    button->setEnabled(true);
    if (auto* number = createDisplayFontLabel(std::to_string(button->getTag()), 50.0f)) {
        number->setTextColor(engine::Color4B(139, 47, 20, 255));
        number->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        number->setPosition(button->getContentSize().width / 2, button->getContentSize().height * 0.7f);
        button->addChild(number, 2);
    }
}

void LevelLayer::markCurrent(engine::Button* button) {
    button->loadTextures("level-on.png", "level-on.png");
    button->setEnabled(true);
    engine::Node* road = button->getParent();
    if (auto* glow = engine::Sprite::create("level_tip_02.png")) {
        glow->setPosition(button->getPosition());
        glow->setScale(0.8f * button->getScale());
        road->addChild(glow, 2);
        std::vector<engine::Action*> steps;
        for (float s : {0.8f, 1.0f, 1.2f, 1.3f, 1.2f, 1.0f, 0.8f})
            steps.push_back(engine::ScaleTo::create(0.2f, s * button->getScale()));
        glow->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
    }
    // The place's name goes beside the button, clear of the pin's hops (settleLocationLabels).
    if (auto* marker = engine::Sprite::create("location-image.png")) {
        marker->setAnchorPoint(Vec2(0.5f, 0.0f));
        marker->setScale(button->getScale());
        marker->setName(kPinName);
        marker->setPosition(button->getPosition() + Vec2(0.0f, button->getBoundingBox().size.height * 0.35f));
        road->addChild(marker, 5);
        marker->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::JumpBy::create(0.3f, Vec2(0.0f, 30.0f), 5.0f, 3),
                                     engine::JumpBy::create(0.3f, Vec2(0.0f, -30.0f), 5.0f, 1))));
    }
}

void LevelLayer::applyButtonStates(bool india) {
    auto* stats = StatsManager::getInstance();
    const int total = stats->getTotalLevelCountForCountries(m_strCountry);
    // A stored count past the map's own (an older place map, a damaged store) shows the map complete.
    const int played = std::min(stats->getPlayedLevelCountForCountries(m_strCountry), int(m_levelButtons.size()));
    const int buttons = int(m_levelButtons.size());
    const bool complete = total > 0 && played >= std::min(total, buttons);
    if (india) scrollTo(std::round(100.0f - float(played) / float(std::max(total, 1)) * 100.0f));
    else if (played >= buttons - 2) scrollTo(0.0f);
    else scrollTo(100.0f - float(played) * 10.0f);
    if (complete) {
        scrollTo(0.0f);
        for (int k = 0; k < played; ++k) markCompleted(m_levelButtons[size_t(k)]);
        checkforCurrentCountryCompletion();
    } else {
        for (int k = 0; k < played; ++k) markCompleted(m_levelButtons[size_t(k)]);
        if (played < buttons) markCurrent(m_levelButtons[size_t(played)]);
    }
    settleLocationLabels();
    if (!complete && played < buttons) keepInView(m_levelButtons[size_t(played)]);
    checkForGiftUnlock(played);
    checkForGiftsClaimed();
}

void LevelLayer::checkForGiftUnlock(int played) {
    if (played <= 0 || played % 5 != 0) return;
    auto* stats = StatsManager::getInstance();
    // Only the boxes the map has: a count past the country's levels opens nothing that does not exist.
    const int due = std::min(played / 5, int(m_giftButtons.size()));
    for (int i = 0; i < due; ++i) {
        if (stats->getClaimedGiftInLangForCountries(m_strCountry, i)) continue;
        engine::Button* box = m_giftButtons[size_t(i)];
        setGiftLook(box, "gift-box1.png", true);
        removeMark(box);
        const float scale = box->getScale();
        auto* pulse = engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.3f, scale + 0.15f), engine::ScaleTo::create(0.3f, scale)));
        pulse->setTag(kPulseTag);
        box->runAction(pulse);
    }
    if (due > 0) stats->updateUnlockedGiftsCountInLangForCountries(m_strCountry, due);
}

void LevelLayer::checkForGiftsClaimed() {
    auto* stats = StatsManager::getInstance();
    const int due = std::min(stats->getUnlockedGiftsCountInLangForCountries(m_strCountry), int(m_giftButtons.size()));
    for (int i = 0; i < due; ++i) {
        if (!stats->getClaimedGiftInLangForCountries(m_strCountry, i)) continue;
        engine::Button* box = m_giftButtons[size_t(i)];
        box->stopActionByTag(kPulseTag);
        setGiftLook(box, "gift-box2.png", false);
        removeMark(box);
    }
}

void LevelLayer::GiftButtonCallback(engine::Ref* sender) {
    auto* box = dynamic_cast<engine::Button*>(sender);
    if (!box || !m_bButtonsEnabled || !box->isEnabled()) return;
    auto* stats = StatsManager::getInstance();
    const int tag = box->getTag();
    // A box earned on an earlier visit (its levels are played) still pays, though the map drew it shut.
    const bool earned = stats->getUnlockedGiftsCountInLangForCountries(m_strCountry) > tag ||
                        stats->getPlayedLevelCountForCountries(m_strCountry) >= 5 * (tag + 1);
    if (box->getName() == kShutGiftName && !earned) return tellWhatOpensGift(tag);
    // A box pays once: a second tap (or one queued behind the first) finds it claimed.
    if (stats->getClaimedGiftInLangForCountries(m_strCountry, tag)) return;
    box->stopActionByTag(kPulseTag);
    setGiftLook(box, "gift-box2.png", false);
    m_iLastGift = tag;
    stats->updateIsClaimedGiftInLangForCountries(m_strCountry, tag);
    reportGoalTag("giftbox");
    checkGoalCompletion();
    if (m_pPopUpManager && m_pPopUpManager->canLoadPopUp(POPUP_GIFT_CLAIM)) {
        m_pPopUpManager->LoadPopUp(POPUP_GIFT_CLAIM);
        setEnableButtons(false);
    }
}

bool LevelLayer::isGiftDue(const engine::Button* box) {
    return box && box->isEnabled() && box->getName() != kShutGiftName;
}

void LevelLayer::tellWhatOpensGift(int index) {
    // Box i opens once 5 (i + 1) levels of the country are played.
    const int left = 5 * (index + 1) - StatsManager::getInstance()->getPlayedLevelCountForCountries(m_strCountry);
    if (left <= 0) return;
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    auto* translator = LanguageTranslator::getInstance();
    std::string text = translator->getTranslatorStringWithTag(left == 1 ? "GiftLockedOne" : "GiftLocked");
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, std::to_string(left));
    InterfaceManagerInstance::getInstance()->getInterfaceManager()->ShowToastMessage(text);
}

bool LevelLayer::journeyComplete() const { return StatsManager::getInstance()->checkAllCountriesPlayed(); }

void LevelLayer::checkforCurrentCountryCompletion() {
    auto* stats = StatsManager::getInstance();
    const int total = stats->getTotalLevelCountForCountries(m_strCountry);
    // A country without levels (a place map that lists none) is never "completed".
    if (total <= 0 || stats->getPlayedLevelCountForCountries(m_strCountry) < total) return;
    if (stats->checkIsCountryPlayed(m_strCountry)) {
        scrollTo(100.0f);
        return;
    }
    auto* prefs = engine::Preferences::getInstance();
    const std::string key = "countriesUnlockedCount_" + me_Language;
    // Never more unlocked than there are countries.
    const int countries = int(stats->getCountryList().size());
    prefs->setIntegerForKey(key, std::min(prefs->getIntegerForKey(key) + 1, std::max(countries, 1)));
    runAction(engine::Sequence::create(engine::DelayTime::create(0.8f),
                                       engine::CallFunc::create([this] { LoadNextWorldUnlockedPopUp(); })));
    stats->updateIsCountryPlayed(m_strCountry);
}

void LevelLayer::LoadNextWorldUnlockedPopUp() {
    auto* stats = StatsManager::getInstance();
    const bool all = journeyComplete();
    if (!all && static_cast<int>(stats->getCountryList().size()) < stats->getLangUnlockedCountryCount()) return;
    if (!m_pPopUpManager || !m_pPopUpManager->canLoadPopUp(POPUP_WORLD_UNLOCK)) return;
    if (!all) GameController::getInstance()->playSFX("Sound/sfx_country_unlock.mp3");
    m_pPopUpManager->LoadPopUp(POPUP_WORLD_UNLOCK);
    setEnableButtons(false);
}
