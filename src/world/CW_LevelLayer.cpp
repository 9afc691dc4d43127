#include "world/CW_LevelLayer.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "app/LevelScene.h"
#include "app/MainMenuScene.h"
#include "app/SceneFlow.h"
#include "app/SceneSupport.h"
#include "localisation/LangLabel.h"
#include "popups/ComfortSettings.h"
#include "popups/PopUpFrame.h"
#include "localisation/LanguageTranslator.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/ButtonFactory.h"
#include "world/LevelMapLists.h"
#include "world/PlaceMapFile.h"
#include "world/StatsManager.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "engine/storage/FileUtils.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

using engine::Vec2;

namespace {
constexpr float kRowGap = 5.0f;

void click() { GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3"); }

// The country's name as the picker shows it: capitals in the display font in English, arial otherwise.
engine::Label* makeCountryName(const std::string& english) {
    const std::string shown = LanguageTranslator::getInstance()->getTranslatorStringWithTag(english);
    auto* label = createLangTextLabel(shown, 45.0f, true, false);
    if (!label) return nullptr;
    label->setTextColor(engine::Color4B::WHITE);
    label->enableOutline(engine::Color4B::BLACK, 2);
    return label;
}
} // namespace

CW_LevelLayer* CW_LevelLayer::create() {
    auto* layer = new CW_LevelLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Label* CW_LevelLayer::createLabelBasedOnLang(const std::string& tag, float fontSize) {
    return createLangLabel(tag, fontSize);
}

bool CW_LevelLayer::init() {
    if (!Layer::init()) return false;
    GameController::getInstance()->showBanner();
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
        if (code == engine::KeyCode::Back) backBtnCallback(nullptr);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    addChild(engine::LayerColor::create(engine::Color4B(47, 52, 56, 255)), -2);
    if (auto* background = engine::Sprite::create("Splash-bg.jpg")) {
        coverScreen(background, m_fScale);
        background->setColor(ComfortSettings::getBackdropTint());
        addChild(background, -1);
    }
    addTopAndArrows();
    ParseLevelMapData();
    createChallengeLevelMap();
    return true;
}

void CW_LevelLayer::addTopAndArrows() {
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    const float inset = 10.0f;
    std::vector<engine::MenuItem*> items;
    m_pBackBtn = getButtonMade("more-games-button.png", [this](engine::Ref* s) { backBtnCallback(s); });
    float titleTop = safe.getMaxY() - inset;
    if (m_pBackBtn) {
        if (auto* icon = engine::Sprite::create("back.png")) {
            icon->setPosition(m_pBackBtn->getContentSize().width / 2, m_pBackBtn->getContentSize().height / 2);
            m_pBackBtn->addChild(icon, 1);
        }
        m_pBackBtn->setScale(m_fScale);
        m_pBackBtn->setAnchorPoint(Vec2(0.0f, 1.0f));
        m_pBackBtn->setPosition(safe.getMinX() + inset, safe.getMaxY() - inset);
        titleTop = m_pBackBtn->getBoundingBox().getMinY();
        items.push_back(m_pBackBtn);
    }
    float arrowTop = titleTop;
    m_pTitle = engine::Sprite::create("Challenge World.png");
    if (m_pTitle) {
        m_pTitle->setScale(m_fScale);
        m_pTitle->setAnchorPoint(Vec2(0.5f, 1.0f));
        m_pTitle->setPosition(safe.getMidX(), titleTop + 20.0f * m_fScale);
        addChild(m_pTitle, 1);
        arrowTop = m_pTitle->getBoundingBox().getMinY();
    }
    m_pUpArrow = getButtonMade("up-arrow_Btn.png", [this](engine::Ref* s) { ArrowBtnsCallback(s); });
    m_pDownArrow = getButtonMade("down-arrow_Btn.png", [this](engine::Ref* s) { ArrowBtnsCallback(s); });
    m_fListTop = arrowTop;
    m_fListBottom = safe.getMinY();
    if (m_pUpArrow) {
        m_pUpArrow->setName("TopArrow");
        m_pUpArrow->setScale(m_fScale);
        m_pUpArrow->setAnchorPoint(Vec2(0.5f, 1.0f));
        m_pUpArrow->setPosition(safe.getMidX(), arrowTop);
        m_fListTop = m_pUpArrow->getBoundingBox().getMinY() - 20.0f;
        items.push_back(m_pUpArrow);
    }
    if (m_pDownArrow) {
        m_pDownArrow->setName("DownArrow");
        m_pDownArrow->setScale(m_fScale);
        m_pDownArrow->setAnchorPoint(Vec2(0.5f, 0.0f));
        m_pDownArrow->setPosition(safe.getMidX(), safe.getMinY() + inset);
        m_fListBottom = m_pDownArrow->getBoundingBox().getMaxY() + 20.0f;
        items.push_back(m_pDownArrow);
    }
    auto* menu = engine::Menu::createWithArray(items);
    menu->setPosition(Vec2::ZERO);
    addChild(menu, 2);
}

void CW_LevelLayer::ParseLevelMapData() {
    rapidjson::Document doc;
    if (!PlaceMapFile::parse(PlaceMapFile::readRegionsText(), doc)) return;
    const auto countries = PlaceMapFile::countries(doc);
    m_iCountryCount = static_cast<int>(countries.size());
    for (const auto& country : countries) m_levelCountPerCountry[country] = PlaceMapFile::levelCount(doc, country);
    m_countries = LevelMapLists::getCountryPickerOrder(countries, me_Language);
}

void CW_LevelLayer::createChallengeLevelMap() {
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    m_pScrollView = engine::ScrollView::create();
    m_pScrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
    m_pScrollView->setBounceEnabled(false);
    m_pScrollView->setScrollBarEnabled(false);
    m_pScrollView->setSwallowTouches(false);
    const float height = std::max(10.0f, m_fListTop - m_fListBottom);
    m_pScrollView->setContentSize(engine::Size(safe.size.width, height));
    m_pScrollView->setAnchorPoint(Vec2(0.5f, 0.0f));
    m_pScrollView->setPosition(safe.getMidX(), m_fListBottom);
    m_pScrollView->addEventListener([this](engine::Ref* sender, engine::ScrollView::EventType type) {
        if (type == engine::ScrollView::EventType::SCROLLING_ENDED ||
            type == engine::ScrollView::EventType::AUTOSCROLL_ENDED)
            onScrolling(sender, static_cast<int>(type));
    });

    engine::Size rowSize(700.0f * m_fScale, 116.0f * (m_fScale + 0.6f));
    if (auto* probe = engine::Sprite::create("coins_popup_Bg.png")) {
        rowSize = engine::Size(probe->getContentSize().width * m_fScale,
                               probe->getContentSize().height * (m_fScale + 0.6f));
    }
    const int count = static_cast<int>(m_countries.size());
    const float innerHeight = (rowSize.height + kRowGap) * float(count);
    m_pScrollView->setInnerContainerSize(engine::Size(safe.size.width, innerHeight));

    auto* stats = StatsManager::getInstance();
    const int unlocked = stats->getLangUnlockedCountryCount();
    if (unlocked >= 0 && unlocked < count) stats->setNextUnlockCountry(m_countries[size_t(unlocked)]);
    const size_t played = unlocked > 1 ? std::min(m_countries.size(), size_t(unlocked - 1)) : 0;
    stats->setplayedCountriesArray(std::vector<std::string>(m_countries.begin(), m_countries.begin() + long(played)));

    const float top = m_pScrollView->getInnerContainerSize().height;
    for (int t = 1; t <= count; ++t)
        addRow(m_pScrollView->getInnerContainer(), t, unlocked, rowSize, top - (rowSize.height + kRowGap) * float(t - 1));
    addChild(m_pScrollView, 0);
    scheduleOnce([this](float) { checkForCurrentCountryScroll(); }, 0.0f, "currentCountryScroll");
}

void CW_LevelLayer::addRow(engine::Node* inner, int t, int unlocked, const engine::Size& rowSize, float top) {
    const std::string& country = m_countries[size_t(t - 1)];
    const bool open = t <= unlocked;
    auto* row = engine::Node::create();
    row->setContentSize(rowSize);
    row->setAnchorPoint(Vec2(0.5f, 1.0f));
    row->setPosition(inner->getContentSize().width / 2, top);
    inner->addChild(row);
    if (open) {
        if (auto* picture = engine::Sprite::create("coins_popup_Bg.png")) {
            picture->setScale(m_fScale + 0.05f, m_fScale + 0.6f);
            picture->setPosition(rowSize.width / 2, rowSize.height / 2);
            row->addChild(picture, 0);
        }
    } else if (auto* shut = engine::Button::create("popup-box_black.png")) {
        // A locked row answers a tap with what opens it; a drag across it still scrolls the list.
        shut->setName(kLockedRowName);
        shut->setTag(t - 1);
        shut->setScale(m_fScale + 0.05f, m_fScale + 0.6f);
        shut->setPosition(Vec2(rowSize.width / 2, rowSize.height / 2));
        shut->addClickEventListener([this](engine::Ref* sender) { lockedCountryCallBack(sender); });
        row->addChild(shut, 0);
        m_lockedRows.push_back(shut);
    }
    // The name keeps to the row's upper band, left of the flag, in every language and text size.
    float nameRight = rowSize.width - 20.0f;
    std::string file = "Countries/" + country + ".png";
    if (engine::FileUtils::getInstance()->fullPathForFilename(file).empty()) file = "Countries/India.png";
    if (auto* flag = engine::Sprite::create(file)) {
        flag->setScale(std::max(10.0f, rowSize.height - 40.0f) / flag->getContentSize().height);
        flag->setAnchorPoint(Vec2(1.0f, 0.5f));
        flag->setPosition(rowSize.width - 20.0f, rowSize.height / 2 + 10.0f);
        row->addChild(flag, 1);
        nameRight = flag->getBoundingBox().getMinX() - 10.0f;
    }
    // From the name's baseline band up to the row's rim, which the name keeps off.
    const float nameRoom = rowSize.height * 0.33f - 8.0f * m_fScale;
    engine::Label* name = makeCountryName(country);
    if (!open) {
        auto* lock = engine::Sprite::create("lock-image.png");
        float lockMidX = 60.0f * m_fScale;
        if (lock) {
            lock->setScale(m_fScale);
            lock->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
            lock->setPosition(30.0f * m_fScale, rowSize.height * 0.4f);
            row->addChild(lock, 1);
            lockMidX = lock->getBoundingBox().getMidX();
        }
        if (name) {
            name->setScale(m_fScale);
            fitLabel(name, nameRight - 10.0f, nameRoom);
            name->setAnchorPoint(Vec2(0.5f, 0.0f));
            const float half = name->getBoundingBox().size.width / 2;
            name->setPosition(std::max(lockMidX, 10.0f + half), rowSize.height * 0.62f);
            row->addChild(name, 2);
        }
        return;
    }
    auto* play = engine::Button::create("Buy_button.png", "Buy_button.png");
    if (play) {
        play->setName(country);
        play->setTag(t - 1);
        play->setScale(m_fScale);
        play->setPressedActionEnabled(true);
        play->setAnchorPoint(Vec2(0.0f, 0.5f));
        play->setPosition(30.0f * m_fScale, rowSize.height * 0.33f);
        play->addClickEventListener([this](engine::Ref* sender) { levelMapBtnCallBack(sender); });
        const float size = getLangFontSize(me_Language, 42.0f, {{"MALAYALAM", 30.0f}, {"TAMIL", 27.0f}});
        if (auto* label = createLabelBasedOnLang("Play", size)) {
            label->setTextColor(engine::Color4B::WHITE);
            label->enableOutline(engine::Color4B(53, 126, 32, 255), 2);
            label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
            play->setTitleLabel(label);
        }
        row->addChild(play, 2);
        m_playButtons.push_back(play);
    }
    if (name) {
        name->setScale(m_fScale);
        fitLabel(name, nameRight - 30.0f * m_fScale, nameRoom);
        name->setAnchorPoint(Vec2(0.0f, 0.0f));
        name->setPosition(30.0f * m_fScale, rowSize.height * 0.6f);
        row->addChild(name, 2);
    }
}

void CW_LevelLayer::lockedCountryCallBack(engine::Ref* sender) {
    auto* row = dynamic_cast<engine::Node*>(sender);
    if (!row || m_bLeaving || row->getTag() < 1 || size_t(row->getTag()) > m_countries.size()) return;
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    // Countries open in their order: the one before this row is the one to finish.
    auto* translator = LanguageTranslator::getInstance();
    const std::string before = translator->getTranslatorStringWithTag(m_countries[size_t(row->getTag() - 1)]);
    std::string text = translator->getTranslatorStringWithTag("CountryLocked");
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, before);
    InterfaceManagerInstance::getInstance()->getInterfaceManager()->ShowToastMessage(text);
}

void CW_LevelLayer::setArrows(bool upEnabled, bool downEnabled) {
    if (m_pUpArrow) m_pUpArrow->setEnabled(upEnabled);
    if (m_pDownArrow) m_pDownArrow->setEnabled(downEnabled);
}

void CW_LevelLayer::checkForCurrentCountryScroll() {
    if (!m_pScrollView) return;
    const int unlocked = StatsManager::getInstance()->getLangUnlockedCountryCount();
    const float x = float(unlocked - 1) / 11.0f * 100.0f;
    if (unlocked > 1) m_pScrollView->jumpToPercentVertical(std::min(x, 100.0f));
    if (unlocked > 8) m_pScrollView->jumpToBottom();
    if (x <= 1.0f) setArrows(false, true);
    if (x >= 10.0f) setArrows(true, x < 85.0f);
}

void CW_LevelLayer::onScrolling(engine::Ref* /*sender*/, int /*event*/) {
    if (!m_pScrollView) return;
    // Each arrow works while there is more of the list its way.
    const float p = m_pScrollView->getScrolledPercentVertical();
    setArrows(p > 1.0f, p < 99.0f);
}

void CW_LevelLayer::ArrowBtnsCallback(engine::Ref* sender) {
    auto* arrow = dynamic_cast<engine::Node*>(sender);
    if (!arrow || !m_pScrollView) return;
    click();
    // A page at a time; the arrows follow where the list stops (onScrolling).
    m_pScrollView->scrollByPages(arrow->getName() == "TopArrow" ? -1.0f : 1.0f, 0.5f);
}

void CW_LevelLayer::levelMapBtnCallBack(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Button*>(sender);
    if (!button || m_bLeaving) return;
    // One press leaves; a second tap during the transition would queue another scene.
    m_bLeaving = true;
    click();
    auto* stats = StatsManager::getInstance();
    stats->setcurrentCountryindex(button->getTag());
    stats->setCurrentCountry(button->getName());
    changeScene(SceneChange::CountryPickerToLevelMap, LevelScene::create());
}

void CW_LevelLayer::backBtnCallback(engine::Ref* /*sender*/) {
    if (m_bLeaving) return;
    m_bLeaving = true;
    click();
    engine::Director::getInstance()->purgeCachedData();
    changeScene(SceneChange::CountryPickerToMainMenu, MainMenuScene::create());
    GameController::getInstance()->playSFX("Sound/sfx_screen_move.mp3");
}
