#include "popups/HowToPlayCard.h"

#include "app/GameController.h"
#include "localisation/LangLabel.h"
#include "popups/PopUp.h"
#include "popups/PopUpFrame.h"

#include "engine/actions/RemoveSelf.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

using engine::Vec2;

namespace {
constexpr float kIconSide = 70.0f, kLineGap = 18.0f;
}

HowToPlayCard* HowToPlayCard::create(const engine::Rect& panel, std::function<void()> closed) {
    auto* card = new HowToPlayCard(panel, std::move(closed));
    card->autorelease();
    return card;
}

HowToPlayCard::HowToPlayCard(const engine::Rect& panel, std::function<void()> closed)
    : m_panel(panel), m_closed(std::move(closed)) {
    Node::init();
    setName(kName);
    const PopUpFrame frame = buildPopUpFrame(this, "How to play", 50.0f, panel.size.height, panel.getMidY());
    const engine::Rect bg = frame.bgRect;
    const float width = bg.size.width - 90.0f;
    float top = frame.headerBottom - 30.0f;
    for (auto [icon, tag] : {std::pair{"circle.png", "HowToSwipe"}, std::pair{"AnswerLetterBg.png", "HowToGrid"},
                             std::pair{"hint-button.png", "TutorHint"}, std::pair{"refresh-button.png", "TutorShuffle"},
                             std::pair{"bonus-button.png", "bonusMsg"}})
        top -= addLine(icon, tag, top, width) + kLineGap;
    auto* menu = addPopUpMenu(this, 4);
    if (auto* ok = makeTextButton("empty_smallButton.png", "Ok", 45.0f, [this](engine::Ref*) { close(); })) {
        ok->setPosition(bg.getMidX(), bg.getMinY() + 30.0f + ok->getContentSize().height / 2);
        menu->addChild(ok);
    }
    addCloseButton(menu, bg, [this](engine::Ref*) { close(); });
    // The settings below must not hear a touch while the card covers them.
    m_pSwallow = engine::EventListenerTouchOneByOne::create();
    m_pSwallow->setSwallowTouches(true);
    m_pSwallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    m_pSwallow->retain();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pSwallow, this);
}

HowToPlayCard::~HowToPlayCard() {
    if (engine::Director::getInstanceIfExists())
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_pSwallow);
    m_pSwallow->release();
}

float HowToPlayCard::addLine(const char* icon, const char* tag, float top, float width) {
    engine::Label* text = createLangLabel(tag, 30.0f);
    if (!text) return 0.0f;
    const float textWidth = width - kIconSide - 20.0f;
    styleLabel(text, PopUpColours::kWhite, PopUpColours::kBrownOutline, 2);
    text->setDimensions(textWidth, 0.0f);
    text->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
    fitLabel(text, textWidth, 110.0f);
    const float height = std::max(kIconSide, text->getBoundingBox().size.height);
    const float left = m_panel.getMidX() - width / 2, midY = top - height / 2;
    if (engine::Sprite* picture = addSpriteAt(this, icon, Vec2(left + kIconSide / 2, midY), 3)) {
        const engine::Size size = picture->getContentSize();
        picture->setScale(kIconSide / std::max({size.width, size.height, 1.0f}));
    }
    text->setAnchorPoint(Vec2(0.0f, 0.5f));
    text->setPosition(left + kIconSide + 20.0f, midY);
    addChild(text, 3);
    return height;
}

void HowToPlayCard::close() {
    if (!isVisible()) return;
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    // Hidden at once (it hears no more touches); it leaves the tree on the next step, never from inside the
    // press of its own button.
    setVisible(false);
    runAction(engine::RemoveSelf::create());
    if (m_closed) m_closed();
}
