/*
 * Builds a framed panel of icon-and-text rows with an OK and a close button, and lays it over the
 * pop-up that asked for it. The constructor does the whole layout: makeLine() turns an icon and a
 * language tag into a row, and the row heights are summed first so that the free room can be
 * shared out before a row is placed. A touch listener owned by the card claims what its own
 * buttons do not take. Both buttons end in close(), which hides the card, queues its removal and
 * then tells the owner.
 */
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
#include <string>
#include <utility>
#include <vector>

using engine::Vec2;

namespace {
// In the card's units: the square an icon is fitted into, the least space between two rows, and
// the tallest a row's text may grow.
constexpr float kIconSide = 70.0f, kLineGap = 18.0f, kMaxLineHeight = 130.0f;
}

HowToPlayCard* HowToPlayCard::create(const engine::Rect& panel, std::function<void()> closed) {
    auto* card = new HowToPlayCard(panel, std::move(closed));
    // Nobody owns the card yet: a caller has to add it to a parent or retain it, or the
    // autorelease pool frees it.
    card->autorelease();
    return card;
}

HowToPlayCard::HowToPlayCard(const engine::Rect& panel, std::function<void()> closed)
    : m_panel(panel), m_closed(std::move(closed)) {
    Node::init();
    setName(kName);
    const PopUpFrame frame = buildPopUpFrame(this, "How to play", 44.0f, panel.size.height, panel.getMidY());
    const engine::Rect bg = frame.bgRect;
    const float width = bg.size.width - 90.0f;
    // The lines share the room between the header and the OK button evenly.
    const float roomTop = frame.headerBottom - 20.0f, roomBottom = bg.getMinY() + 150.0f;
    std::vector<engine::Node*> lines;
    float used = 0.0f;
    for (auto [icon, tag] : {std::pair{"text-box_tile.png", "HowToSwipe"}, std::pair{"AnswerLetterBg.png", "HowToGrid"},
                             std::pair{"hint-button.png", "TutorHint"}, std::pair{"refresh-button.png", "TutorShuffle"},
                             std::pair{"bonus-button.png", "bonusMsg"}}) {
        // A row whose label cannot be made is left out, and the spacing below counts only the rows
        // that exist.
        if (engine::Node* line = makeLine(icon, tag, width)) {
            used += line->getContentSize().height;
            lines.push_back(line);
        }
    }
    // There is one gap more than there are rows, so space also stays above the first and below the
    // last. With 650 of room and five rows of 70, the gap is (650 - 350) / 6 = 50; with 600 used
    // it would be about 8, so 18 is taken.
    const float gap = lines.empty() ? 0.0f : std::max(kLineGap, (roomTop - roomBottom - used) / float(lines.size() + 1));
    float top = roomTop - gap;
    for (engine::Node* line : lines) {
        // A row is placed by its lower left corner, hence its own height comes off `top` first.
        line->setPosition(m_panel.getMidX() - width / 2, top - line->getContentSize().height);
        addChild(line, 3);
        top -= line->getContentSize().height + gap;
    }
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
    // This reference keeps the pointer valid until the destructor, which still has to name the
    // listener when removing it.
    m_pSwallow->retain();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_pSwallow, this);
}

HowToPlayCard::~HowToPlayCard() {
    // At shutdown the director can be gone before the card; getInstance() would then make a new
    // one.
    if (engine::Director::getInstanceIfExists())
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_pSwallow);
    m_pSwallow->release();
}

engine::Node* HowToPlayCard::makeLine(const char* icon, const char* tag, float width) {
    engine::Label* text = createLangLabel(tag, 34.0f);
    if (!text) return nullptr;
    // The text column is what the icon and a space of 20 leave: a width of 500 gives 410.
    const float textWidth = width - kIconSide - 20.0f;
    styleOnPanel(text);
    text->setDimensions(textWidth, 0.0f);
    text->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
    // A long line takes a smaller size at the full width rather than shrinking into a narrow column.
    for (float size = text->getFontSize(); text->getContentSize().height > kMaxLineHeight && size > 20.0f;) {
        // From 34 the size falls in steps of 2 and stops at 20 at the latest; the loop measures
        // the height again after each step.
        size -= 2.0f;
        text->setFontSize(size);
    }
    fitLabel(text, textWidth, kMaxLineHeight);
    // The bounding box counts a scale set on the label, which the content size does not. A
    // one-line text still gets a row as high as its icon.
    const float height = std::max(kIconSide, text->getBoundingBox().size.height);
    auto* line = engine::Node::create();
    line->setContentSize({width, height});
    if (engine::Sprite* picture = addSpriteAt(line, icon, Vec2(kIconSide / 2, height / 2), 1)) {
        const engine::Size size = picture->getContentSize();
        // The longer side decides, so the picture keeps its shape: 140 x 100 is scaled by 0.5 to
        // 70 x 50. The 1.0 keeps an empty picture from dividing by zero.
        picture->setScale(kIconSide / std::max({size.width, size.height, 1.0f}));
        // The grid's row reads as a found word's tile; the wheel's as a letter of the wheel.
        if (std::string(icon) == "AnswerLetterBg.png") picture->setColor(engine::Color3B(232, 33, 41));
        if (std::string(icon) == "text-box_tile.png") picture->setColor(engine::Color3B(250, 150, 60));
    }
    text->setAnchorPoint(Vec2(0.0f, 0.5f));
    text->setPosition(kIconSide + 20.0f, height / 2);
    line->addChild(text, 2);
    return line;
}

void HowToPlayCard::close() {
    // Visibility doubles as the "still open" flag, so a second call plays no sound and does not
    // run `m_closed` again.
    if (!isVisible()) return;
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    // Hidden at once (it hears no more touches); it leaves the tree on the next step, never from inside the
    // press of its own button.
    setVisible(false);
    runAction(engine::RemoveSelf::create());
    if (m_closed) m_closed();
}
