#include "popups/UnlockPowerPopUp.h"

#include "app/GameController.h"
#include "localisation/LangLabel.h"
#include "popups/PopUpFrame.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>

using engine::Vec2;

namespace {
constexpr float kFrameHeight = 560.0f;
} // namespace

UnlockPowerPopUp::UnlockPowerPopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    // The notice has a header without a title: the locked power-up's picture says what it is about.
    const PopUpFrame frame = buildPopUpFrame(this, "", 10.0f, kFrameHeight);
    if (auto* lock = addSpriteAt(this, "lock-image.png", Vec2(0.0f, frame.bgRect.getMaxY() - 4.0f), 4))
        lock->setScale(0.8f);
    auto* text = createLangLabel("LetterInfo", 45.0f);
    styleOnPanel(text);
    // Centred in the room between the header and the button.
    const float roomTop = frame.headerBottom - 20.0f, roomBottom = frame.bgRect.getMinY() + 170.0f;
    placeMessage(this, text, roomTop, frame.bgRect.size.width - 100.0f, roomTop - roomBottom);
    if (text) text->setPositionY((roomTop + roomBottom) / 2);
    m_pOkBtn = makeTextButton("empty_smallButton.png", "Ok", 50.0f, [this](engine::Ref* sender) { OnButtonPressed(sender); });
    if (m_pOkBtn) {
        m_pOkBtn->setTag(0);
        m_pOkBtn->setName(kCloseButtonName); // its only way out, so Escape presses it too
        m_pOkBtn->setPosition(0.0f, frame.bgRect.getMinY() + 50.0f + m_pOkBtn->getContentSize().height / 2);
        addPopUpMenu(this, 3)->addChild(m_pOkBtn);
    }
}

UnlockPowerPopUp::~UnlockPowerPopUp() = default;

void UnlockPowerPopUp::OnButtonPressed(engine::Ref* sender) {
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    if (isCloseTag(sender)) closeWithResult("close");
}
