#include "online/FacebookInfoPopUp.h"

#include "app/GameController.h"
#include "localisation/LangLabel.h"
#include "online/FacebookManager.h"
#include "online/OnlineFrame.h"
#include "popups/ButtonFactory.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using engine::Color4B;
using engine::Vec2;

namespace {
constexpr int kSignOutTag = 1;
}

FacebookInfoPopUp::FacebookInfoPopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    const engine::Rect frame = OnlineFrame::build(this, "");
    engine::Menu* menu =
        OnlineFrame::addCloseButton(this, frame, [this](engine::Ref* sender) { OnButtonPressed(sender); });

    float boxBottom = -170.0f;
    float boxTop = 170.0f;
    if (auto* box = engine::Sprite::create("large_box.png")) {
        box->setPosition(0.0f, 40.0f);
        addChild(box, 1);
        const engine::Rect area = box->getBoundingBox();
        boxBottom = area.getMinY();
        boxTop = area.getMaxY();
    }
    if (auto* picture = engine::Sprite::create("connect_Get.png")) {
        picture->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
        picture->setPosition(0.0f, boxBottom + 20.0f);
        addChild(picture, 2);
    }
    if (auto* text = createLabelBasedOnLang("FbInfo", 30.0f)) {
        OnlineFrame::style(text, Color4B(255, 255, 255, 255), Color4B(76, 33, 14, 255), 2);
        text->setDimensions(frame.size.width - 64.0f, 0.0f);
        text->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::BOTTOM);
        text->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
        text->setPosition(0.0f, boxTop + 30.0f);
        addChild(text, 2);
    }
    if (!FacebookManager::getInstance()->isLoggedIn()) return;
    m_pSignOutBtn = getButtonMade("empty_smallButton.png", [this](engine::Ref* sender) { OnButtonPressed(sender); });
    if (!m_pSignOutBtn) return;
    m_pSignOutBtn->setTag(kSignOutTag);
    m_pSignOutBtn->setPosition(0.0f, frame.getMinY() + 120.0f);
    if (auto* label = createLabelBasedOnLang("SignOut", 32.0f)) {
        OnlineFrame::style(label, Color4B(255, 255, 255, 255), Color4B(53, 126, 32, 255), 2);
        const engine::Size size = m_pSignOutBtn->getContentSize();
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        label->setPosition(size.width / 2, size.height / 2);
        m_pSignOutBtn->addChild(label);
    }
    menu->addChild(m_pSignOutBtn);
}

engine::Label* FacebookInfoPopUp::createLabelBasedOnLang(const std::string& tag, float fontSize) {
    return createLangLabel(tag, fontSize);
}

void FacebookInfoPopUp::OnButtonPressed(engine::Ref* sender) {
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (node && node->getTag() == kSignOutTag) FacebookManager::getInstance()->signOut();
    closeWithResult("close");
}
