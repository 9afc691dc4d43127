#include "popups/ExitPopUp.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "popups/PopUpFrame.h"
#include "promotion/PromotionAppCard.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using engine::Vec2;

namespace {

// Without a card the frame is a little smaller than the standard one reduced by 0.3: it holds two lines and a row.
constexpr float kSmallFrameHeight = 940.0f * 0.7f - 130.0f;
// Below the buttons of a frame without a card.
constexpr float kBottomMargin = 45.0f;

float messageSize() {
    const bool game = me_strScreenName == "GameScreen";
    return getLangFontSize(me_Language, 45.0f,
                           {{"TELUGU", 38.0f},
                            {"BANGLA", 38.0f},
                            {"MARATHI", 40.0f},
                            {"MALAYALAM", 34.0f},
                            {"KANNADA", game ? 38.0f : 45.0f},
                            {"TAMIL", game ? 36.0f : 45.0f}});
}

} // namespace

ExitPopUp::ExitPopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    build(0.0f);
    // Without a card the frame ends a margin below the buttons: measured once, then built to that height.
    if (m_fSpare > 1.0f) {
        m_fTrim = m_fSpare;
        removeAllChildren();
        build(0.0f);
    }
    if (!GameController::getInstance()->getBoolForKey("ExitPromotionAvailable", false)) return;
    const PromotedApp& app = GameController::getInstance()->m_promotion.exitPromotion;
    if (auto* card = PromotionAppCard::create(app, "ExitPromoIcon.png", 1.0f)) {
        setPromotionCard(card, card->getContentSize().height);
    }
}

ExitPopUp::~ExitPopUp() = default;

void ExitPopUp::build(float cardHeight) {
    const float height = cardHeight > 0 ? kSmallFrameHeight + cardHeight + 30.0f : kSmallFrameHeight - m_fTrim;
    const PopUpFrame frame = buildPopUpFrame(this, "Exit", 60.0f, height);
    m_bgRect = frame.bgRect;
    // In a level, Yes goes back to the map: the question says so.
    m_pMessage = createLangLabel(me_strScreenName == "GameScreen" ? "ExitLevelMsg" : "ExitMsg1", messageSize());
    styleLabel(m_pMessage, PopUpColours::kWhite, PopUpColours::kTitleOutline, 3);
    const float questionTop = frame.headerBottom - 30.0f;
    const float y = questionTop - placeMessage(this, m_pMessage, questionTop, m_bgRect.size.width - 64.0f, 150.0f);
    auto* menu = addPopUpMenu(this, 3);
    m_pYesBtn = makeTextButton("empty_smallButton.png", "Yes", 45.0f, [this](engine::Ref* sender) { OnButtonPressed(sender); });
    m_pNoBtn = makeTextButton("empty_smallButton.png", "No", 45.0f, [this](engine::Ref* sender) { OnButtonPressed(sender); });
    // The buttons stand a gap below the question; a card follows them, or the frame ends below them.
    const float buttonHeight = m_pYesBtn ? m_pYesBtn->getContentSize().height : 90.0f;
    const float buttonY = y - 40.0f - buttonHeight / 2;
    const float roomBottom = cardHeight > 0 ? y - 150.0f : m_bgRect.getMinY() + 40.0f;
    m_fSpare = cardHeight > 0 ? 0.0f : std::max(0.0f, buttonY - buttonHeight / 2 - kBottomMargin - m_bgRect.getMinY());
    for (auto [button, tag] : {std::pair{m_pYesBtn, 0}, std::pair{m_pNoBtn, 1}}) {
        if (!button) continue;
        const float half = button->getContentSize().width / 2;
        button->setTag(tag);
        button->setPosition(tag == 0 ? -half - 5.0f : half + 5.0f, buttonY);
        menu->addChild(button);
    }
    m_fCardY = roomBottom - 15.0f - cardHeight / 2;
}

void ExitPopUp::setPromotionCard(engine::Node* card, float cardHeight) {
    if (!card) return;
    // The frame is rebuilt around the card; the question and buttons are made again in their new places.
    removeAllChildren();
    m_pCard = nullptr;
    build(cardHeight);
    m_pCard = card;
    m_pCard->setPosition(0.0f, m_fCardY);
    addChild(m_pCard, 3);
}

bool ExitPopUp::closeByKey() {
    // Escape declines the question, as "No" does.
    if (!m_pNoBtn || m_bAnswered) return false;
    OnButtonPressed(m_pNoBtn);
    return true;
}

void ExitPopUp::OnButtonPressed(engine::Ref* sender) {
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    auto* node = dynamic_cast<engine::Node*>(sender);
    // One answer per question: a second tap while the pop-up closes says nothing more.
    if (!node || m_bAnswered) return;
    m_bAnswered = node->getTag() == 0 || node->getTag() == 1;
    if (node->getTag() == 0) closeWithResult("Yes");
    else if (node->getTag() == 1) closeWithResult("No");
}
