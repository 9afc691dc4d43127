#include "goals/GoalRows.h"

#include "goals/GoalProgress.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"
#include "popups/ButtonFactory.h"
#include "popups/ComfortSettings.h"
#include "popups/PopUpFrame.h"

#include "engine/base/Log.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

namespace {
constexpr float kRowPictureWidth = 700.0f, kRowPictureHeight = 116.0f;
// Used for both the content height and the row positions; the two must agree or rows would run out
// of the scroll area.
constexpr float kRowGap = 10.0f;
// Columns of a row, as fractions of its width: disc, description, coin badge, bar or claim button.
constexpr float kDiscX = 0.085f, kTextLeft = 0.17f, kTextRight = 0.50f, kBadgeX = 0.60f, kActionX = 0.835f;

engine::Label* makeClaimLabel(const char* tag) {
    // Larger than the row's texts: the button is drawn at about three quarters of its picture's size.
    auto* label = createLangLabel(tag, 38.0f);
    if (label) {
        // markGoalClaimed finds the label by this tag and passes its name on to setButtonText, so
        // the tag has to match the number tested there.
        label->setTag(1);
        label->setName("label");
    }
    return label;
}

void addBar(GoalRow& built, const GoalRowContent& content, float x, float y, float width) {
    auto* bar = addSpriteAt(built.row, "mission_bar.png", Vec2(x, y), 1);
    const float scale = bar && bar->getContentSize().width > 0 ? width / bar->getContentSize().width : 1.0f;
    // Taller with larger text: the count written on it grows too.
    const float scaleY = scale * ComfortSettings::getTextScale();
    if (bar) bar->setScale(scale, scaleY);
    built.fillPercent = std::min(100.0f, content.target > 0 ? content.count * 100.0f / content.target : 100.0f);
    engine::ProgressTimer* fill = nullptr;
    if (auto* fillPicture = engine::Sprite::create("mission_bar_Fill.png")) {
        fill = engine::ProgressTimer::create(fillPicture);
        fill->setType(engine::ProgressTimer::Type::BAR);
        fill->setMidpoint(Vec2(0.0f, 0.5f));
        fill->setBarChangeRate(Vec2(1.0f, 0.0f));
        fill->setPercentage(built.fillPercent);
        fill->setScale(scale, scaleY);
        fill->setPosition(x, y);
        built.row->addChild(fill, 2);
    }
    built.countLabel =
        createDisplayFontLabel(engine::formatString("%d/%d", std::min(content.count, content.target), content.target), 24.0f);
    styleLabel(built.countLabel, PopUpColours::kWhite, PopUpColours::kBlack, 2);
    centreLabel(built.countLabel);
    // The count is written on the bar: it keeps within it, larger text or not; where the legible size is taller
    // than the bar (a small phone), the bar and its fill grow to hold it.
    if (bar) {
        const float barHeight = bar->getContentSize().height;
        fitLabel(built.countLabel, width - 8.0f, barHeight * scaleY - 2.0f);
        const float needed = built.countLabel ? built.countLabel->getBoundingBox().size.height + 4.0f : 0.0f;
        if (barHeight > 0.0f && needed > barHeight * scaleY) {
            bar->setScaleY(needed / barHeight);
            if (fill) fill->setScaleY(needed / barHeight);
        }
    }
    if (built.countLabel) {
        built.countLabel->setPosition(x, y + 1.0f);
        built.row->addChild(built.countLabel, 3);
    }
}

} // namespace

GoalRowContent makeGoalRowContent(const GoalProgress& goal, int index, const std::string& description, int shownReward) {
    GoalRowContent content;
    content.index = index;
    content.description = description;
    content.shownReward = shownReward;
    // Either sign of completion is enough, so a goal whose count has reached the target gets its
    // claim button even before its flag is set. Nothing is unlocked here, as the goal is const.
    // The icon path is left for the caller to fill.
    content.completed = goal.m_bCompleted || goal.ConditionSatisfied();
    content.claimed = goal.m_bRewardClaimed;
    content.count = goal.m_iCurrentCount;
    content.target = goal.m_iTarget;
    return content;
}

// Rows grow with larger text, so a description keeps the lines it has at the normal size instead of shrinking.
float getGoalRowHeight(float width) {
    // With larger text a description may take a line more (the legible size grows too): a little more room.
    const float scale = ComfortSettings::getTextScale();
    return kRowPictureHeight * width / kRowPictureWidth * scale * (scale > 1.0f ? 1.12f : 1.0f);
}

float getGoalRowHeight(float width, const std::vector<std::string>& descriptions) {
    float height = getGoalRowHeight(width);
    for (const std::string& description : descriptions) {
        GoalRowContent probe;
        probe.description = description;
        height = std::max(height, std::ceil(makeGoalRow(probe, width, getGoalRowHeight(width), nullptr).neededHeight));
    }
    return height;
}

GoalRow makeGoalRow(const GoalRowContent& content, float width, float height,
                    const std::function<void(engine::Ref*)>& claim) {
    GoalRow built;
    built.neededHeight = height;
    built.row = engine::Layout::create();
    built.row->setContentSize(engine::Size(width, height));
    if (auto* bg = addSpriteAt(built.row, "coins_popup_Bg.png", Vec2(width / 2, height / 2), 0))
        bg->setScale(width / bg->getContentSize().width, height / bg->getContentSize().height);

    const float mid = height / 2;
    float textLeft = width * kTextLeft;
    if (auto* disc = addSpriteAt(built.row, "circle-image.png", Vec2(width * kDiscX, mid), 1)) {
        // The disc keeps its size in a taller row (larger text): the room goes to the description beside it.
        disc->setScale((kRowPictureHeight * width / kRowPictureWidth - 14.0f) / disc->getContentSize().height);
        textLeft = std::max(textLeft, width * kDiscX + disc->getBoundingBox().size.width / 2 + 8.0f);
        if (auto* icon = addSpriteAt(disc, content.iconPath, Vec2(disc->getContentSize().width / 2,
                                                                disc->getContentSize().height / 2), 1))
            icon->setScale((disc->getContentSize().height - 30.0f) / std::max(1.0f, icon->getContentSize().height));
    }
    float sideRight = width * kTextRight; // beside the coin badge
    auto* badge = addSpriteAt(built.row, "coins-bar.png", Vec2(width * kBadgeX, mid), 1);
    if (badge) {
        constexpr float kBadgeScale = 0.75f;
        badge->setScale(kBadgeScale);
        sideRight = std::min(sideRight, badge->getBoundingBox().getMinX() - 6.0f);
        // Drawn at the row's own text size, whatever the badge's scale.
        if (auto* amount = createDisplayFontLabel(engine::formatString("%d", content.shownReward), 25.0f / kBadgeScale)) {
            centreLabel(amount);
            // Right of the badge's coin.
            amount->setPosition(badge->getContentSize().width * 0.6f, badge->getContentSize().height / 2);
            badge->addChild(amount, 1);
        }
    }
    // Beside the badge, or stacked: the description in the row's upper part from the disc to the edge, the badge
    // with the bar or button in the lower one (always with larger text, wherever a word would not fit whole
    // beside them, and where the legible size makes it taller than the row). A stacked description taller than
    // its part makes the row taller (getGoalRowHeight with the descriptions): the lower part keeps its height.
    const float base = getGoalRowHeight(width);
    const auto makeText = [&](bool stacked) {
        auto* text = createLangTextLabel(content.description, 25.0f, false, true);
        if (!text) return text;
        const float textWidth = (stacked ? width - 18.0f : sideRight) - textLeft;
        text->setDimensions(textWidth, 0.0f);
        text->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
        styleLabel(text, PopUpColours::kWhite, PopUpColours::kBlack, 2);
        text->setAnchorPoint(Vec2::ANCHOR_MIDDLE_LEFT);
        fitLabel(text, textWidth, stacked ? height - base * 0.5f - 6.0f : height - 12.0f);
        text->setPosition(textLeft, stacked ? (height + base * 0.4f) / 2 : mid);
        return text;
    };
    bool stacked = ComfortSettings::getTextScale() > 1.0f;
    engine::Label* text = makeText(stacked);
    if (text && !stacked && (text->cutsAWord() || text->getBoundingBox().size.height > height - 10.0f))
        text = makeText(stacked = true);
    if (text) {
        built.neededHeight = stacked ? text->getBoundingBox().size.height + base * 0.5f + 6.0f : height;
        built.row->addChild(text, 2);
    }
    const float actionY = stacked ? base * 0.28f : mid;
    if (badge) badge->setPositionY(actionY);
    const float actionX = width * kActionX, actionWidth = width * 0.29f;
    if (!content.completed) {
        addBar(built, content, actionX, actionY, actionWidth);
        return built;
    }
    built.claimButton = getButtonMade("Buy_button.png", claim);
    if (!built.claimButton) return built;
    built.claimButton->setTag(content.index);
    built.claimButton->setName(engine::formatString("Achivement_%d", content.index + 1));
    built.claimButton->setScale(actionWidth / built.claimButton->getContentSize().width);
    built.claimButton->setPosition(actionX, actionY);
    if (auto* label = makeClaimLabel("Claim")) {
        built.claimButton->addChild(label, 1);
        setButtonText(built.claimButton, label->getString(), label->getName());
    }
    auto* menu = addPopUpMenu(built.row, 3);
    menu->addChild(built.claimButton);
    if (content.claimed) markGoalClaimed(built.claimButton);
    return built;
}

void markGoalClaimed(engine::MenuItemSprite* button) {
    if (!button) return;
    for (engine::Node* child : button->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getTag() == 1) {
            setButtonText(button, LanguageTranslator::getInstance()->getTranslatorStringWithTag("Claimed"),
                          label->getName());
        }
    }
    // Runs even when no label was found, so a claimed button is switched off in either case.
    setButtonActive(button, false);
}

engine::ScrollView* makeGoalScrollView(engine::Node* parent, const Vec2& origin, const engine::Size& size, int rowCount,
                                       float rowHeight) {
    auto* view = engine::ScrollView::create();
    view->setDirection(engine::ScrollView::Direction::VERTICAL);
    view->setBounceEnabled(false);
    view->setScrollBarEnabled(false);
    view->setSwallowTouches(false);
    view->setContentSize(size);
    // Each row brings one gap: 5 rows of 116 need 5 * 126 = 630.
    view->setInnerContainerSize(engine::Size(size.width, rowCount * (rowHeight + kRowGap)));
    view->setPosition(origin);
    parent->addChild(view, 2);
    return view;
}

float getGoalRowY(const engine::ScrollView* view, int slot, float rowHeight) {
    // With 3 rows of 116 the content is 378 high: slot 0 gets 378 - 126 + 5 = 257 and slot 2 gets
    // 5, leaving half a gap at the top and bottom. Using the view's own content height keeps slot
    // 0 at the top even if the content is taller than the rows.
    return view->getInnerContainerSize().height - (slot + 1) * (rowHeight + kRowGap) + kRowGap / 2;
}

int getSenderTag(engine::Ref* sender) {
    // findClaimableGoal rejects the -1 as a negative index, so a sender that is null or no node
    // claims nothing.
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : -1;
}
