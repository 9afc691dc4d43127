#include "popups/RatePopUp.h"

#include "app/GameController.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/ButtonFactory.h"
#include "popups/PopUpFrame.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using engine::Vec2;

namespace {

InterfaceManager* bridge() { return InterfaceManagerInstance::getInstance()->getInterfaceManager(); }

void click() { GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3"); }

struct StarText {
    const char* info;
    const char* button;
    const char* name;
    float lowering;
};
// By the number of stars chosen, 1 to 5.
constexpr StarText kStarTexts[5] = {{"RateInfo_1", "sendFeedback", "Feedback", 0.0f},
                                    {"RateInfo_1", "sendFeedback", "Feedback", 0.0f},
                                    {"RateInfo_2", "sendFeedback", "Feedback", 0.0f},
                                    {"RateInfo_3", "RateNow", "Ratenow", 50.0f},
                                    {"RateInfo_4", "RateNow", "Ratenow", 50.0f}};
constexpr float kFrameHeight = 700.0f;
const engine::Color3B kStarTint(255, 193, 7);

engine::Sprite* starPicture(bool filled) {
    auto* sprite = engine::Sprite::create(filled ? "star_rate_select.png" : "star_rate_norm.png");
    if (sprite && filled) sprite->setColor(kStarTint);
    return sprite;
}

} // namespace

RatePopUp::RatePopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    const PopUpFrame frame = buildPopUpFrame(this, "Rate", 60.0f, kFrameHeight);
    m_bgRect = frame.bgRect;
    m_fHeaderBottom = frame.headerBottom;
    m_pInfoLabel = createLangLabel("RateInfo", 40.0f);
    styleLabel(m_pInfoLabel, PopUpColours::kWhite, PopUpColours::kTitleOutline, 3);
    if (m_pInfoLabel) addChild(m_pInfoLabel, 3);
    placeInfo(0.0f);
    CreatePopupForRateButton();
    auto* close = addCloseButton(addPopUpMenu(this, 4), m_bgRect, [this](engine::Ref* sender) { OnButtonPressed(sender); });
    if (close) close->setTag(2);
}

RatePopUp::~RatePopUp() = default;

void RatePopUp::placeInfo(float lowering) {
    if (!m_pInfoLabel) return;
    m_pInfoLabel->setScale(1.0f);
    m_pInfoLabel->setDimensions(m_bgRect.size.width - 100.0f, 0.0f);
    centreLabel(m_pInfoLabel);
    fitLabel(m_pInfoLabel, m_bgRect.size.width - 80.0f, 150.0f - lowering / 2);
    const float height = m_pInfoLabel->getBoundingBox().size.height;
    m_pInfoLabel->setPosition(0.0f, m_fHeaderBottom - 30.0f - lowering / 2 - height / 2);
}

void RatePopUp::CreatePopupForRateButton() {
    const float y = m_bgRect.getMidY() - 40.0f + 52.0f;
    for (int tag = 0; tag < 5; ++tag) {
        auto* star = getButtonMade("star_rate_norm.png", [this](engine::Ref* sender) { starButtonCallback(sender); });
        if (!star) continue;
        star->setTag(tag);
        star->setName("empty");
        star->setPosition(m_bgRect.getMidX() - 220.0f + 110.0f * tag, y);
        addPopUpMenu(this, 3)->addChild(star);
        m_stars.push_back(star);
    }
    m_pMainBtn = makeTextButton("large_button_1.png", "NotNow", 40.0f,
                                [this](engine::Ref* sender) { rateButtonCallback(sender); });
    if (!m_pMainBtn) return;
    m_pMainBtn->setName("notNow");
    m_pMainBtn->setPosition(0.0f, m_bgRect.getMinY() + 60.0f + m_pMainBtn->getContentSize().height / 2);
    addPopUpMenu(this, 3)->addChild(m_pMainBtn);
}

void RatePopUp::starButtonCallback(engine::Ref* sender) {
    auto* chosen = dynamic_cast<engine::Node*>(sender);
    if (!chosen) return;
    click();
    const int stars = chosen->getTag();
    for (engine::MenuItemSprite* star : m_stars) {
        const bool filled = star->getTag() <= stars;
        star->setNormalImage(starPicture(filled));
        star->setSelectedImage(starPicture(filled));
        star->setName(filled ? "fill" : "empty");
    }
    setStringForLabelBasedOnStar(stars + 1);
}

void RatePopUp::setStringForLabelBasedOnStar(int stars) {
    if (stars < 1 || stars > 5) return;
    const StarText& text = kStarTexts[stars - 1];
    auto* translator = LanguageTranslator::getInstance();
    if (m_pInfoLabel) m_pInfoLabel->setString(translator->getTranslatorStringWithTag(text.info));
    placeInfo(text.lowering);
    if (!m_pMainBtn) return;
    setButtonText(m_pMainBtn, translator->getTranslatorStringWithTag(text.button));
    m_pMainBtn->setName(text.name);
}

void RatePopUp::rateButtonCallback(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    click();
    const std::string& name = button->getName();
    if (name == "notNow") {
        closeWithResult("close");
    } else if (name == "Feedback") {
        bridge()->gameFeedBack();
        closeWithResult("close");
    } else if (name == "Ratenow") {
        bridge()->OpenInStore();
        GameController::getInstance()->setBoolForKey("rate", true);
    }
}

void RatePopUp::OnButtonPressed(engine::Ref* sender) {
    static const char* const kResults[] = {"Rate", "No", "close"};
    click();
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node ? node->getTag() : 2;
    if (tag >= 0 && tag <= 2) closeWithResult(kResults[tag]);
}
