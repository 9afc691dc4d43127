#include "online/FacebookInfoPopUp.h"

#include "app/GameController.h"
#include "localisation/LangLabel.h"
#include "online/OnlineFrame.h"
#include "popups/PopUpFrame.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

#include <algorithm>

using engine::Color4B;
using engine::Vec2;

FacebookInfoPopUp::FacebookInfoPopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    const engine::Rect frame = OnlineFrame::build(this, "");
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
        // Below the close button and beside it, whatever the language makes of the sentence.
        const float width = std::min(frame.size.width - 64.0f, getWidthBesideClose(frame));
        text->setDimensions(width, 0.0f);
        text->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::BOTTOM);
        fitLabel(text, width, frame.getMaxY() - 16.0f - (boxTop + 30.0f));
        text->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
        text->setPosition(0.0f, boxTop + 30.0f);
        addChild(text, 2);
    }
}

engine::Label* FacebookInfoPopUp::createLabelBasedOnLang(const std::string& tag, float fontSize) {
    return createLangLabel(tag, fontSize);
}

void FacebookInfoPopUp::OnButtonPressed(engine::Ref* sender) {
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    (void)sender; // every button closes it
    closeWithResult("close");
}
