/*
 * Lays out a one-line report form and sends what was typed as an analytics event. The edit box
 * reports each change to this object as its delegate, which keeps the text in m_strEnteredText;
 * sending reads that copy and not the box. A successful send sets m_bSent, posts the event, and
 * after a short delay thanks the player and closes. The close button takes a separate path that
 * sends nothing.
 */
#include "online/ReportWordPopUp.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/PopUpFrame.h"
#include "world/StatsManager.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <cstdio>

using engine::Vec2;

namespace {
InterfaceManager* bridge() { return InterfaceManagerInstance::getInstance()->getInterfaceManager(); }
std::string text(const char* tag) { return LanguageTranslator::getInstance()->getTranslatorStringWithTag(tag); }
constexpr float kFrameHeight = 600.0f, kFieldHeight = 90.0f;
} // namespace

ReportWordPopUp::ReportWordPopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    const PopUpFrame frame = buildPopUpFrame(this, "ReportWord", 55.0f, kFrameHeight);
    const engine::Rect bg = frame.bgRect;
    auto* message = createLangLabel("ReportMsg", 35.0f);
    styleOnPanel(message);
    // The layout runs downwards from the header: y is the upper edge of the next free space, and
    // placeMessage returns how much of it the message used.
    float y = frame.headerBottom - 30.0f;
    y -= placeMessage(this, message, y, bg.size.width - 100.0f, 120.0f);
    const engine::Size field(bg.size.width - 64.0f - 40.0f, kFieldHeight);
    // Positions are centres, hence the half height: with y at 100 the field is centred at 100 - 20
    // - 45 = 35 and its upper edge lies at 80, 20 below the message.
    const float fieldY = y - 20.0f - field.height / 2;
    if (auto* backdrop = addSpriteAt(this, "pixel.png", Vec2(0.0f, fieldY), 2)) {
        backdrop->setColor(engine::Color3B::BLACK);
        backdrop->setOpacity(150);
        // Scale is target size over picture size, so the picture stretches to the field plus 8
        // each way, which shows as a dark border 4 wide around it.
        backdrop->setScale((field.width + 8.0f) / backdrop->getContentSize().width,
                           (field.height + 8.0f) / backdrop->getContentSize().height);
    }
    auto* background = engine::Sprite::create("pixel.png");
    if (background) background->setColor(engine::Color3B(99, 41, 24));
    m_pEditBox = engine::EditBox::create(field, background);
    if (m_pEditBox) {
        m_pEditBox->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        m_pEditBox->setPosition(0.0f, fieldY);
        m_pEditBox->setFont(kSystemFont, 30.0f);
        m_pEditBox->setFontColor(engine::Color3B::WHITE);
        m_pEditBox->setPlaceholderFont(kSystemFont, 30.0f);
        m_pEditBox->setPlaceholderFontColor(engine::Color3B::WHITE);
        m_pEditBox->setPlaceHolder(text(kPlaceholder));
        m_pEditBox->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
        m_pEditBox->setReturnType(engine::EditBox::KeyboardReturnType::DONE);
        m_pEditBox->setTag(1);
        // The box keeps calling back into this object, so the destructor has to take the delegate
        // away again.
        m_pEditBox->setDelegate(this);
        addChild(m_pEditBox, 3);
    }
    auto* menu = addPopUpMenu(this, 3);
    m_pSendBtn = makeTextButton("empty_smallButton.png", "Send", me_Language == "MALAYALAM" ? 40.0f : 50.0f,
                                [this](engine::Ref*) { sendButtonCallBack(); });
    if (m_pSendBtn) {
        m_pSendBtn->setTag(1);
        m_pSendBtn->setPosition(0.0f, (fieldY - field.height / 2 + bg.getMinY() + 30.0f) / 2);
        menu->addChild(m_pSendBtn);
    }
    addCloseButton(menu, bg, [this](engine::Ref* sender) { OnButtonPressed(sender); });
}

ReportWordPopUp::~ReportWordPopUp() {
    // The box may outlive this part of the object during destruction, and a late callback would
    // then reach a delegate that is gone.
    if (m_pEditBox) m_pEditBox->setDelegate(nullptr);
}

void ReportWordPopUp::OnButtonPressed(engine::Ref* sender) {
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    if (isCloseTag(sender)) closeWithResult("close");
}

void ReportWordPopUp::sendButtonCallBack() {
    engine::logDebug("Entered Text--%s", m_strEnteredText.c_str());
    std::fflush(stdout);
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    if (m_bSent) return;
    // Both refusals return before m_bSent is set, so the player can type something or reconnect
    // and press Send again on the same form.
    if (m_strEnteredText.empty()) {
        bridge()->ShowToastMessage(text("Please Enter your words"));
        return;
    }
    if (!bridge()->isNetworkAvailable()) {
        bridge()->ShowToastMessage(text("Check your Internet"));
        return;
    }
    // One report per form: a second tap while it closes sends nothing.
    m_bSent = true;
    bridge()->PostFirebaseAnalyticsEvent("reportword", "level", StatsManager::getInstance()->getCurrentLevelLetters(),
                                         "userReport", m_strEnteredText);
    // The wait keeps the form on screen for kThanksDelay before the toast and the close; m_bSent
    // stays set meanwhile, so further taps just play the click.
    runAction(engine::Sequence::create(engine::DelayTime::create(kThanksDelay),
                                       engine::CallFunc::create([this] { closePopUpOnReportSuccess(true); })));
}

void ReportWordPopUp::closePopUpOnReportSuccess(bool success) {
    if (!success) return;
    bridge()->ShowToastMessage(text("Thanks for Your Feedback"));
    closeWithResult("close");
}

void ReportWordPopUp::editBoxEditingDidBegin(engine::EditBox* /*box*/) {}

void ReportWordPopUp::editBoxTextChanged(engine::EditBox* /*box*/, const std::string& text) {
    // The parameter hides the file's text() helper in this method.
    if (!text.empty()) m_strEnteredText = text;
}

void ReportWordPopUp::editBoxReturn(engine::EditBox* box) {
    if (box) box->setPlaceHolder(text(kPlaceholder));
}

void ReportWordPopUp::editBoxEditingDidEnd(engine::EditBox* /*box*/) {}
