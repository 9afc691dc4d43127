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

    auto* box = engine::Sprite::create("large_box.png");
    const float boxHeight = box ? box->getBoundingBox().size.height : 340.0f;
    // The sentence sits above the box; a long one at a readable size (larger text) pushes the box down, into the
    // room the frame has under it.
    float boxTop = 40.0f + boxHeight / 2;
    if (auto* text = createLabelBasedOnLang("FbInfo", 30.0f)) {
        OnlineFrame::style(text, Color4B(255, 255, 255, 255), Color4B(76, 33, 14, 255), 2);
        // Below the close button and beside it, whatever the language makes of the sentence.
        const float width = std::min(frame.size.width - 64.0f, getWidthBesideClose(frame));
        // Marks above a line reach past its box: the top keeps clear of the frame's rim.
        const float top = frame.getMaxY() - 30.0f, lowestBoxTop = frame.getMinY() + 20.0f + boxHeight;
        text->setDimensions(width, 0.0f);
        text->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::BOTTOM);
        fitLabel(text, width, top - (lowestBoxTop + 30.0f));
        text->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
        boxTop = std::max(lowestBoxTop, std::min(boxTop, top - text->getBoundingBox().size.height - 30.0f));
        text->setPosition(0.0f, boxTop + 30.0f);
        addChild(text, 2);
    }
    const float boxBottom = boxTop - boxHeight;
    if (box) {
        box->setPosition(0.0f, boxTop - boxHeight / 2);
        addChild(box, 1);
    }
    if (auto* picture = engine::Sprite::create("connect_Get.png")) {
        picture->setAnchorPoint(Vec2::ANCHOR_MIDDLE_BOTTOM);
        picture->setPosition(0.0f, boxBottom + 20.0f);
        addChild(picture, 2);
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
