#include "platform/desktop/HouseAdCard.h"

#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "localisation/LangLabel.h"
#include "popups/ButtonFactory.h"
#include "popups/ComfortSettings.h"

#include <algorithm>

using engine::Color4B;
using engine::Vec2;

namespace {
// The panel is laid out in the frame picture's own 720 x 940 units.
constexpr float kPanelWidth = 720.0f;
constexpr float kPanelHeight = 940.0f;
constexpr float kIconSide = 260.0f;
const Color4B kInk{92, 52, 30, 255};

std::string tr(const std::string& tag) { return LanguageTranslator::getInstance()->getTranslatorStringWithTag(tag); }

// A fixed text of the card, in the player's language (capitals in English).
engine::Label* addOwnText(engine::Node* parent, const std::string& tag, float size, float width, const Vec2& at) {
    auto* label = createLangTextLabel(tr(tag), size, true, true);
    if (!label) return nullptr;
    if (width > 0.0f) label->setDimensions(width, 0.0f);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    label->setPosition(at);
    parent->addChild(label, 2);
    return label;
}

engine::Label* addLabel(engine::Node* parent, const std::string& text, float size, float width, const Vec2& at) {
    auto* label = engine::Label::createWithTTF(text, kDisplayFont, size, engine::Size(width, 0.0f),
                                               engine::TextHAlignment::CENTER);
    if (!label) return nullptr;
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    label->setPosition(at);
    parent->addChild(label, 2);
    return label;
}
} // namespace

HouseAdCard* HouseAdCard::create(const PromotionEntry& entry, engine::Texture* icon, bool rewarded, int seconds,
                                 Callbacks callbacks) {
    auto* card = new HouseAdCard();
    if (!card->initCard(entry, icon, rewarded, seconds, std::move(callbacks))) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    return card;
}

bool HouseAdCard::initCard(const PromotionEntry& entry, engine::Texture* icon, bool rewarded, int seconds,
                           Callbacks callbacks) {
    if (!engine::Layer::init()) return false;
    m_callbacks = std::move(callbacks);
    m_bRewarded = rewarded;
    m_iSecondsLeft = std::max(1, seconds);
    auto* director = engine::Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    auto* shade = engine::LayerColor::create(Color4B(12, 16, 32, 235), visible.width, visible.height);
    shade->setPosition(origin);
    addChild(shade, 0);

    // Nothing under a full-screen ad may hear a touch.
    auto* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, shade);

    buildPanel(entry, icon);
    showCountdown();
    runAction(engine::Repeat::create(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { tick(); })),
        static_cast<unsigned int>(m_iSecondsLeft)));
    return true;
}

void HouseAdCard::buildPanel(const PromotionEntry& entry, engine::Texture* icon) {
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    auto* panel = engine::Node::create();
    panel->setContentSize(engine::Size(kPanelWidth, kPanelHeight));
    panel->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    panel->setScale(std::min(safe.size.width / 800.0f, safe.size.height / 1100.0f));
    panel->setPosition(safe.getMidX(), safe.getMidY());
    addChild(panel, 1);
    if (auto* frame = engine::Sprite::create("PopUp_Bg.png")) {
        frame->setPosition(kPanelWidth / 2, kPanelHeight / 2);
        frame->setColor(ComfortSettings::getPanelTint());
        panel->addChild(frame, 0);
    }
    if (auto* badge = addOwnText(panel, m_bRewarded ? "SPONSORED" : "ADVERTISEMENT", 30.0f, 0.0f,
                               Vec2(kPanelWidth / 2, kPanelHeight - 95.0f))) {
        badge->setTextColor(kInk);
    }
    if (auto* picture = icon ? engine::Sprite::createWithTexture(icon) : nullptr) {
        const engine::Size size = picture->getContentSize();
        picture->setScale(kIconSide / std::max({size.width, size.height, 1.0f}));
        picture->setPosition(kPanelWidth / 2, 630.0f);
        panel->addChild(picture, 1);
    }
    if (auto* title = addLabel(panel, entry.title, 52.0f, 620.0f, Vec2(kPanelWidth / 2, 445.0f))) {
        title->setTextColor(Color4B(255, 244, 55, 255));
        title->enableOutline(Color4B(196, 56, 63, 255), 3);
    }
    if (auto* desc = addLabel(panel, entry.desc, 28.0f, 600.0f, Vec2(kPanelWidth / 2, 360.0f))) {
        desc->setTextColor(kInk);
    }
    m_pCountdown = addOwnText(panel, "", 30.0f, 600.0f, Vec2(kPanelWidth / 2, 120.0f));
    if (m_pCountdown) m_pCountdown->setTextColor(kInk);

    auto* menu = engine::Menu::create();
    menu->setPosition(Vec2::ZERO);
    panel->addChild(menu, 3);
    m_pInstallBtn = getButtonMade("medium_button.png", [this](engine::Ref*) {
        if (m_callbacks.onOpenApp) m_callbacks.onOpenApp();
    });
    if (m_pInstallBtn) {
        m_pInstallBtn->setPosition(kPanelWidth / 2, 225.0f);
        if (auto* text = addOwnText(m_pInstallBtn, "Install", 40.0f, 0.0f,
                                  Vec2(m_pInstallBtn->getContentSize().width / 2,
                                       m_pInstallBtn->getContentSize().height / 2 + 4.0f))) {
            text->enableOutline(Color4B(53, 126, 32, 255), 3);
        }
        menu->addChild(m_pInstallBtn);
    }
    m_pCloseBtn = getButtonMade("close_button.png", [this](engine::Ref*) {
        if (m_bClosed) return;
        m_bClosed = true;
        stopAllActions();
        if (m_callbacks.onClose) m_callbacks.onClose();
    });
    if (m_pCloseBtn) {
        m_pCloseBtn->setPosition(kPanelWidth - 70.0f, kPanelHeight - 70.0f);
        // An interstitial can be left only once its countdown is over.
        m_pCloseBtn->setVisible(m_bRewarded);
        menu->addChild(m_pCloseBtn);
    }
}

void HouseAdCard::tick() {
    if (m_bClosed || m_iSecondsLeft <= 0) return;
    --m_iSecondsLeft;
    if (m_iSecondsLeft == 0) {
        if (m_bRewarded) {
            m_bEarned = true;
            if (m_callbacks.onReward) m_callbacks.onReward();
        } else if (m_pCloseBtn) {
            m_pCloseBtn->setVisible(true);
        }
    }
    showCountdown();
}

void HouseAdCard::showCountdown() {
    if (!m_pCountdown) return;
    std::string line;
    if (m_bRewarded) {
        line = m_bEarned ? tr("Reward earned! Close to collect it.") : tr("Reward in %s s - closing now earns nothing");
    } else {
        line = m_iSecondsLeft > 0 ? tr("Close in %s s") : "";
    }
    if (const size_t at = line.find("%s"); at != std::string::npos) line.replace(at, 2, std::to_string(m_iSecondsLeft));
    m_pCountdown->setString(line);
}
