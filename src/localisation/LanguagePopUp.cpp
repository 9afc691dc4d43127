#include "localisation/LanguagePopUp.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/ButtonFactory.h"
#include "popups/PopUpFrame.h"

#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cstdio>

using engine::Color4B;
using engine::Vec2;

const std::array<std::string, 10> LanguagePopUp::kLanguageNames = {
    "ENGLISH", "HINDI", "KANNADA", "TELUGU", "TAMIL", "MALAYALAM", "MARATHI", "BANGLA", "ODIA", "GUJARATI"};

namespace {
const char* const kCaptions[10] = {"ENGLISH", "हिंदी", "ಕನ್ನಡ", "తెలుగు", "தமிழ்",
                                   "മലയാളം", "मराठी",   "বাংলা", "ଓଡ଼ିଆ",   "ગુજરાતી"};
constexpr float kInnerHeight = 1240.0f;

void click() { GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3"); }

engine::MenuItemSprite* placeButton(const char* image, const std::function<void(engine::Ref*)>& callback) {
    return getButtonMade(image, callback);
}
} // namespace

std::string LanguagePopUp::getLanguageString(int tag) {
    return tag >= 1 && tag <= 10 ? kCaptions[tag - 1] : "ENGLISH";
}

LanguagePopUp::LanguagePopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    engine::Size size(720.0f * 1.15f, 940.0f * 1.15f);
    if (auto* bg = engine::Sprite::create("PopUp_Bg.png")) {
        bg->setScale(bg->getScale() + 0.15f);
        addChild(bg, 0);
        size = bg->getBoundingBox().size;
    }
    const engine::Rect rect(-size.width / 2, -size.height / 2, size.width, size.height);
    buildHeader(rect);
}

engine::Label* LanguagePopUp::createLabelBasedOnLang(const std::string& tag, float fontSize) {
    return createLangLabel(tag, fontSize, {"Language"});
}

void LanguagePopUp::buildHeader(const engine::Rect& bg) {
    float headerBottom = bg.getMaxY() - 75.0f;
    float headerWidth = 640.0f;
    if (auto* top = engine::Sprite::create("PopUp_Top.png")) {
        top->setPosition(0.0f, bg.getMaxY());
        addChild(top, 1);
        headerBottom = top->getBoundingBox().getMinY();
        headerWidth = top->getBoundingBox().size.width;
    }
    if (auto* title = createLabelBasedOnLang("Language", 60.0f)) {
        title->setTextColor(Color4B(255, 244, 55, 255));
        title->enableOutline(Color4B(196, 56, 63, 255), 3);
        title->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        title->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        title->setPosition(0.0f, bg.getMaxY());
        fitHeaderTitle(title, bg, headerWidth, 190.0f);
        addChild(title, 2);
    }
    float messageBottom = headerBottom - 20.0f;
    if (auto* message = createLabelBasedOnLang("LangMsg", 32.0f)) {
        message->setTextColor(Color4B::WHITE);
        message->enableOutline(Color4B::BLACK, 3);
        // Within the width every pop-up panel keeps on screen (this one is drawn wider, past a phone's edges).
        const float width = std::min(bg.size.width, 720.0f) - 64.0f;
        message->setDimensions(width, 0.0f);
        message->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
        message->setAnchorPoint(Vec2(0.5f, 1.0f));
        // Long words kept whole at a readable size: the lines stay inside the panel.
        fitLabel(message, width, 160.0f);
        message->setPosition(0.0f, headerBottom - 20.0f);
        addChild(message, 2);
        messageBottom = message->getBoundingBox().getMinY();
    }
    buildButtons(bg, messageBottom);
    buildList(bg);
}

void LanguagePopUp::buildButtons(const engine::Rect& bg, float messageBottom) {
    auto* menu = engine::Menu::create();
    menu->setPosition(Vec2::ZERO);
    addChild(menu, 3);
    m_pUpArrow = placeButton("up-arrow_Btn.png", [this](engine::Ref* s) { arrowbtnpressed(s); });
    m_fListTop = messageBottom - 10.0f;
    if (m_pUpArrow) {
        m_pUpArrow->setName("TopArrow");
        m_pUpArrow->setAnchorPoint(Vec2(0.5f, 1.0f));
        m_pUpArrow->setPosition(0.0f, messageBottom - 10.0f);
        m_fListTop = m_pUpArrow->getBoundingBox().getMinY();
        menu->addChild(m_pUpArrow);
    }
    m_pConfirmBtn = placeButton("medium_button.png", [this](engine::Ref* s) { OnButtonPressed(s); });
    float confirmTop = bg.getMinY() + 140.0f;
    if (m_pConfirmBtn) {
        m_pConfirmBtn->setTag(1);
        const float height = m_pConfirmBtn->getContentSize().height;
        m_pConfirmBtn->setPosition(0.0f, bg.getMinY() + height + 40.0f);
        confirmTop = m_pConfirmBtn->getBoundingBox().getMaxY();
        const float size = getLangFontSize(me_Language, 40.0f, {{"TAMIL", 35.0f}});
        if (auto* label = createLabelBasedOnLang("Confirm", size)) {
            // Styled, fitted and placed as every text button's label is.
            label->setName("label");
            label->enableOutline(Color4B(53, 126, 32, 255), 2);
            m_pConfirmBtn->addChild(label, 1);
            setButtonText(m_pConfirmBtn, label->getString());
        }
        menu->addChild(m_pConfirmBtn);
    }
    m_pDownArrow = placeButton("down-arrow_Btn.png", [this](engine::Ref* s) { arrowbtnpressed(s); });
    m_fListBottom = confirmTop + 10.0f;
    if (m_pDownArrow) {
        m_pDownArrow->setName("DownArrow");
        m_pDownArrow->setAnchorPoint(Vec2(0.5f, 0.0f));
        m_pDownArrow->setPosition(0.0f, confirmTop + 10.0f);
        m_fListBottom = m_pDownArrow->getBoundingBox().getMaxY();
        menu->addChild(m_pDownArrow);
    }
    m_pCloseBtn = placeButton("close_button.png", [this](engine::Ref* s) { OnButtonPressed(s); });
    if (m_pCloseBtn) {
        m_pCloseBtn->setTag(0);
        m_pCloseBtn->setName(kCloseButtonName);
        m_pCloseBtn->setAnchorPoint(Vec2(1.0f, 1.0f));
        m_pCloseBtn->setPosition(bg.getMaxX() - 10.0f, bg.getMaxY() - 10.0f);
        // The first launch must end with a language chosen: no way out but Confirm.
        const bool chosenOnce = engine::Preferences::getInstance()->getBoolForKey("FIRST_LANG", false);
        m_pCloseBtn->setVisible(chosenOnce);
        m_pCloseBtn->setEnabled(chosenOnce);
        menu->addChild(m_pCloseBtn);
    }
}

void LanguagePopUp::buildList(const engine::Rect& bg) {
    m_pScrollView = engine::ScrollView::create();
    m_pScrollView->setDirection(engine::ScrollView::Direction::VERTICAL);
    m_pScrollView->setBounceEnabled(false);
    m_pScrollView->setScrollBarEnabled(false);
    m_pScrollView->setSwallowTouches(false);
    const float height = std::max(10.0f, m_fListTop - m_fListBottom - 10.0f);
    m_pScrollView->setContentSize(engine::Size(bg.size.width, height));
    m_pScrollView->setAnchorPoint(Vec2(0.5f, 0.0f));
    m_pScrollView->setPosition(0.0f, m_fListBottom + 5.0f);
    m_pScrollView->setInnerContainerSize(engine::Size(bg.size.width, kInnerHeight));
    m_pScrollView->addEventListener([this](engine::Ref* sender, engine::ScrollView::EventType type) {
        if (type == engine::ScrollView::EventType::SCROLLING_ENDED ||
            type == engine::ScrollView::EventType::AUTOSCROLL_ENDED)
            onScrolling(sender, static_cast<int>(type));
    });
    addChild(m_pScrollView, 2);

    m_strPendingLanguage = engine::Preferences::getInstance()->getStringForKey("Language", "");
    const float innerTop = m_pScrollView->getInnerContainerSize().height;
    for (int i = 0; i < 10; ++i) {
        const bool chosen = kLanguageNames[size_t(i)] == m_strPendingLanguage;
        const char* picture = chosen ? "Lang_Btn_Sel.png" : "Lang_Btn_Norm.png";
        auto* button = engine::Button::create(picture, picture);
        if (!button) continue;
        const float h = button->getContentSize().height;
        button->setTag(i + 1);
        button->setPosition(bg.size.width / 2, innerTop - h / 2 - h * 1.2f * float(i));
        const bool english = i == 0;
        auto* caption = english ? engine::Label::createWithTTF(kCaptions[i], kDisplayFont, 40.0f)
                                : engine::Label::createWithSystemFont(kCaptions[i], kSystemFont, 40.0f);
        if (caption) {
            caption->setTextColor(Color4B::WHITE);
            caption->enableOutline(Color4B(40, 60, 110, 255), 2);
            caption->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
            if (!english) caption->enableBold();
            // Each language is named in its own script, English in Latin letters whatever the player reads.
            if (english) caption->setName(kLatinByDesignName);
            button->setTitleLabel(caption);
        }
        button->addClickEventListener([this](engine::Ref* sender) { languageBtnCallback(sender); });
        m_pScrollView->addChild(button);
        m_languageButtons.push_back(button);
    }
    const auto it = std::find(kLanguageNames.begin(), kLanguageNames.end(), m_strPendingLanguage);
    const int k = it == kLanguageNames.end() ? 0 : int(it - kLanguageNames.begin());
    m_pScrollView->jumpToTop();
    if (k > 1) m_pScrollView->jumpToPercentVertical(float(k) / 10.0f * 100.0f);
    if (k > 6) m_pScrollView->jumpToBottom();
    const float p = m_pScrollView->getScrolledPercentVertical();
    if (p <= 10.0f) setArrows(false, true);
    if (p >= 10.0f) setArrows(true, p < 85.0f);
}

void LanguagePopUp::setArrows(bool upEnabled, bool downEnabled) {
    if (m_pUpArrow) m_pUpArrow->setEnabled(upEnabled);
    if (m_pDownArrow) m_pDownArrow->setEnabled(downEnabled);
}

void LanguagePopUp::highlight(int tag) {
    for (engine::Button* button : m_languageButtons) {
        const char* picture = button->getTag() == tag ? "Lang_Btn_Sel.png" : "Lang_Btn_Norm.png";
        button->loadTextures(picture, picture);
    }
}

void LanguagePopUp::languageBtnCallback(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Button*>(sender);
    if (!button) return;
    click();
    const int tag = button->getTag();
    highlight(tag);
    if (tag >= 1 && tag <= 10) m_strPendingLanguage = kLanguageNames[size_t(tag - 1)];
    engine::logDebug("Language-->%s", m_strPendingLanguage.c_str());
}

void LanguagePopUp::arrowbtnpressed(engine::Ref* sender) {
    auto* arrow = dynamic_cast<engine::Node*>(sender);
    if (!arrow || !m_pScrollView) return;
    click();
    // A page at a time; the arrows follow where the list stops (onScrolling).
    m_pScrollView->scrollByPages(arrow->getName() == "TopArrow" ? -1.0f : 1.0f, 0.5f);
}

void LanguagePopUp::onScrolling(engine::Ref* /*sender*/, int /*event*/) {
    if (!m_pScrollView) return;
    // Each arrow works while there is more of the list its way.
    const float p = m_pScrollView->getScrolledPercentVertical();
    setArrows(p > 1.0f, p < 99.0f);
}

void LanguagePopUp::OnButtonPressed(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // One answer per pop-up: a second press during the close animation or the download changes nothing more.
    if (!node || !getResultName().empty() || m_bPreparing) return;
    click();
    if (node->getTag() != 1 || m_strPendingLanguage.empty()) return answer(node->getTag());
    // A host that fetches a language's files shows the download; the pick holds once they are here.
    m_bPreparing = true;
    retain();
    InterfaceManagerInstance::getInstance()->getInterfaceManager()->prepareLanguage(
        m_strPendingLanguage, [this](bool ready) {
            m_bPreparing = false;
            if (isRunning() && ready) answer(1);
            else if (isRunning())
                InterfaceManagerInstance::getInstance()->getInterfaceManager()->ShowToastMessage(
                    LanguageTranslator::getInstance()->getTranslatorStringWithTag("NoInternet"));
            release();
        });
}

void LanguagePopUp::answer(int tag) {
    auto* prefs = engine::Preferences::getInstance();
    if (tag == 1) {
        setResultName("Lang_confirm");
        if (!m_strPendingLanguage.empty()) {
            if (!prefs->getBoolForKey("FIRST_LANG", false)) prefs->setBoolForKey("FIRST_LANG", true);
            prefs->setStringForKey("Language", m_strPendingLanguage);
        }
        me_Language = prefs->getStringForKey("Language", "");
    } else {
        setResultName("close");
    }
    engine::logDebug("Language-->%s", me_Language.c_str());
    closeWithResult(getResultName());
}
