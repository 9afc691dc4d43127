#include "online/SignInPopUp.h"

#include "app/GameController.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "online/FacebookManager.h"
#include "online/OnlineFrame.h"
#include "popups/PopUpFrame.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/ButtonFactory.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using engine::Color4B;
using engine::Vec2;
using Outcome = SignInPlugin::Outcome;

namespace {
const Color4B kYellow(255, 244, 55, 255);
const Color4B kBrown(76, 33, 14, 255);
constexpr float kFieldHeight = 70.0f;
enum ButtonTag { TAG_CLOSE = 0, TAG_SIGN_IN = 1, TAG_CREATE = 2 };
} // namespace

SignInPopUp::SignInPopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    m_frame = OnlineFrame::build(this, "LexavoAccount");
    m_pMenu = OnlineFrame::addCloseButton(this, m_frame, [this](engine::Ref* sender) { OnButtonPressed(sender); });

    const float top = m_frame.getMaxY() - 110.0f;
    if (auto* intro = createLabelBasedOnLang("SignInMsg", 30.0f)) {
        OnlineFrame::style(intro, kYellow, kBrown, 2);
        intro->setDimensions(m_frame.size.width - 90.0f, 0.0f);
        intro->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
        intro->setAnchorPoint(Vec2::ANCHOR_MIDDLE_TOP);
        // Down to the first field's caption, however long the language makes it.
        fitLabel(intro, m_frame.size.width - 90.0f, 230.0f - kFieldHeight / 2 - 60.0f);
        intro->setPosition(0.0f, top);
        addChild(intro, 2);
    }
    m_pName = addField("AccountName", top - 230.0f, false);
    m_pPassword = addField("Password", top - 390.0f, true);
    if (m_pName) m_pName->setMaxLength(kMaxNameLength);
    if (m_pPassword) m_pPassword->setMaxLength(kMaxPasswordLength);

    m_pMessage = createLabelBasedOnLang("", 28.0f);
    if (m_pMessage) {
        OnlineFrame::style(m_pMessage, Color4B(255, 255, 255, 255), Color4B(196, 56, 63, 255), 2);
        m_pMessage->setDimensions(m_frame.size.width - 90.0f, 0.0f);
        m_pMessage->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        m_pMessage->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        m_pMessage->setPosition(0.0f, top - 480.0f);
        addChild(m_pMessage, 2);
    }
    const float buttons = m_frame.getMinY() + 110.0f;
    m_pSignInBtn = addButton("SignIn", -150.0f, buttons, false);
    m_pCreateBtn = addButton("CreateAccount", 150.0f, buttons, true);
}

engine::Label* SignInPopUp::createLabelBasedOnLang(const std::string& tag, float fontSize) {
    return createLangLabel(tag, fontSize);
}

engine::EditBox* SignInPopUp::addField(const char* labelTag, float y, bool masked) {
    const float width = m_frame.size.width - 96.0f;
    if (auto* caption = createLabelBasedOnLang(labelTag, 32.0f)) {
        OnlineFrame::style(caption, kYellow, kBrown, 2);
        caption->setAnchorPoint(Vec2(0.0f, 0.0f));
        caption->setPosition(-width / 2, y + kFieldHeight / 2 + 8.0f);
        addChild(caption, 2);
    }
    if (auto* backdrop = engine::Sprite::create("pixel.png")) {
        backdrop->setColor(engine::Color3B(0, 0, 0));
        backdrop->setOpacity(150);
        const engine::Size picture = backdrop->getContentSize();
        backdrop->setScale((width + 8.0f) / picture.width, (kFieldHeight + 8.0f) / picture.height);
        backdrop->setPosition(0.0f, y);
        addChild(backdrop, 1);
    }
    auto* background = engine::Sprite::create("pixel.png");
    if (background) background->setColor(engine::Color3B(99, 41, 24));
    auto* box = engine::EditBox::create(engine::Size(width, kFieldHeight), background);
    if (!box) return nullptr;
    box->setPosition(0.0f, y);
    box->setFont(kSystemFont, 32.0f);
    box->setFontColor(engine::Color3B::WHITE);
    box->setPlaceholderFont(kSystemFont, 30.0f);
    box->setPlaceholderFontColor(engine::Color3B(200, 170, 150));
    box->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
    box->setReturnType(engine::EditBox::KeyboardReturnType::DONE);
    box->setMasked(masked);
    box->setDelegate(this);
    addChild(box, 2);
    return box;
}

engine::MenuItemSprite* SignInPopUp::addButton(const char* tag, float x, float y, bool create) {
    auto* button = getButtonMade("empty_smallButton.png", [this](engine::Ref* sender) { OnButtonPressed(sender); });
    if (!button) return nullptr;
    button->setTag(create ? TAG_CREATE : TAG_SIGN_IN);
    button->setPosition(x, y);
    if (auto* label = createLabelBasedOnLang(tag, 30.0f)) {
        OnlineFrame::style(label, Color4B(255, 255, 255, 255), Color4B(53, 126, 32, 255), 2);
        const engine::Size size = button->getContentSize();
        label->setDimensions(size.width - 24.0f, 0.0f);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        label->setPosition(size.width / 2, size.height / 2);
        button->addChild(label);
    }
    m_pMenu->addChild(button);
    return button;
}

const char* SignInPopUp::messageTagFor(Outcome outcome) {
    switch (outcome) {
    case Outcome::SIGNED_IN:
        return "";
    case Outcome::WRONG_CREDENTIALS:
        return "WrongNameOrPassword";
    case Outcome::NAME_TAKEN:
        return "NameTaken";
    case Outcome::BAD_INPUT:
        return "AccountRules";
    case Outcome::SLOWED:
        return "TryLater";
    case Outcome::NO_ANSWER:
        return "NoInternet";
    case Outcome::NO_SERVICE:
        // No cloud server is configured: the network is not at fault.
        return "NotSetUp";
    }
    return "NoInternet";
}

void SignInPopUp::showMessage(const std::string& tag) {
    m_strMessageTag = tag;
    if (!m_pMessage) return;
    m_pMessage->setString(tag.empty() ? std::string() : LanguageTranslator::getInstance()->getTranslatorStringWithTag(tag));
}

void SignInPopUp::submit(bool create) {
    if (m_bWaiting) return;
    const std::string name = m_pName ? m_pName->getText() : "";
    const std::string password = m_pPassword ? m_pPassword->getText() : "";
    if (name.empty() || password.empty()) return showMessage("EnterNameAndPassword");
    if (!InterfaceManagerInstance::getInstance()->getInterfaceManager()->isNetworkAvailable())
        return showMessage("NoInternet");
    m_bWaiting = true;
    for (auto* button : {m_pSignInBtn, m_pCreateBtn}) {
        if (button) button->setEnabled(false);
    }
    showMessage("PleaseWait");
    engine::WeakHandle<SignInPopUp> self(this);
    FacebookManager::getInstance()->getPlugin()->submitCredentials(name, password, create, [self](Outcome outcome) {
        if (auto* popUp = self.get()) popUp->finish(outcome);
    });
}

void SignInPopUp::finish(Outcome outcome) {
    m_bWaiting = false;
    for (auto* button : {m_pSignInBtn, m_pCreateBtn}) {
        if (button) button->setEnabled(true);
    }
    if (outcome == Outcome::SIGNED_IN) {
        m_bSignedIn = true;
        if (m_pPassword) m_pPassword->setText("");
        closeWithResult("close");
        return;
    }
    if (outcome == Outcome::WRONG_CREDENTIALS && m_pPassword) m_pPassword->setText("");
    showMessage(messageTagFor(outcome));
}

void SignInPopUp::editBoxReturn(engine::EditBox* box) {
    if (box == m_pName && m_pPassword) m_pPassword->openKeyboard();
    else if (box == m_pPassword) submit(false);
}

void SignInPopUp::OnButtonPressed(engine::Ref* sender) {
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    auto* node = dynamic_cast<engine::Node*>(sender);
    const int tag = node ? node->getTag() : TAG_CLOSE;
    if (tag == TAG_SIGN_IN || tag == TAG_CREATE) return submit(tag == TAG_CREATE);
    if (m_bSignedIn) return;
    // Closed without signing in: the login that opened the form has failed.
    closeWithResult("close");
    FacebookManager::getInstance()->onLogin(false, "closed");
}
