#include "goals/DailyCompletePopUp.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "goals/DailyPuzzle.h"
#include "localisation/CalendarNames.h"
#include "localisation/LangLabel.h"
#include "popups/CoinFlight.h"
#include "popups/PopUpFrame.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using engine::Color4B;
using engine::Vec2;

namespace {
constexpr float kFrameHeight = 800.0f;
const Color4B kInk{108, 52, 28, 255};

struct Shown {
    std::optional<DailyDate> date;
    DailyProgress::Solve solve;
    int place = 0;
};

Shown& shown() {
    static Shown s;
    return s;
}
} // namespace

void DailyCompletePopUp::setSolve(const DailyDate& date, const DailyProgress::Solve& solve) {
    shown() = Shown{date, solve, 0};
}

void DailyCompletePopUp::setPlace(int place) { shown().place = place; }

void DailyCompletePopUp::clear() { shown() = Shown{}; }

DailyCompletePopUp::DailyCompletePopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    const DailyDate date = shown().date.value_or(DailyPuzzle::today());
    if (shown().date) {
        m_iStreak = shown().solve.streak;
        m_iBest = shown().solve.bestStreak;
        m_iCoins = shown().solve.coins;
    } else {
        // Reviewed on its own: today's record, as a solve of today would show it.
        m_iStreak = DailyProgress::getStreak(me_Language, date);
        m_iBest = DailyProgress::getBestStreak(me_Language);
        m_iCoins = DailyProgress::coinsForStreak(m_iStreak);
    }
    const PopUpFrame frame = buildPopUpFrame(this, "DailyComplete", 46.0f, kFrameHeight);
    m_fWidth = frame.bgRect.size.width;
    float y = frame.headerBottom - 36.0f;
    const std::string day = std::to_string(date.day()) + " " + CalendarNames::getMonthName(me_Language, date.month()) +
                            " " + std::to_string(date.year());
    if (auto* label = createLangTextLabel(day, 34.0f, false, true)) {
        styleLabel(label, kInk, Color4B::WHITE, 0);
        centreLabel(label);
        fitLabel(label, m_fWidth - 80.0f, 50.0f);
        label->setPosition(0.0f, y);
        addChild(label, 3);
    }
    buildStreak(y - 170.0f);
    buildCoins(y - 390.0f);
    m_pPlace = createLangTextLabel("", 32.0f, false, true);
    if (m_pPlace) {
        styleLabel(m_pPlace, Color4B(53, 126, 32, 255), Color4B::WHITE, 0);
        centreLabel(m_pPlace);
        m_pPlace->setPosition(0.0f, frame.bgRect.getMinY() + 172.0f);
        m_pPlace->setVisible(false);
        addChild(m_pPlace, 3);
    }
    auto* menu = addPopUpMenu(this, 4);
    m_pNextBtn = makeTextButton("large_button.png", "Next", 44.0f, [this](engine::Ref*) { nextPressed(); });
    if (m_pNextBtn) {
        m_pNextBtn->setTag(1);
        m_pNextBtn->setPosition(0.0f, frame.bgRect.getMinY() + 90.0f);
        menu->addChild(m_pNextBtn);
    }
    schedule(
        [this](float) {
            if (shown().place > 0 && shown().place != m_iShownPlace) showPlace(shown().place);
        },
        "dailyPlace");
}

void DailyCompletePopUp::buildStreak(float y) {
    if (auto* title = createLangLabel("DailyStreak", 32.0f)) {
        styleLabel(title, kInk, Color4B::WHITE, 0);
        centreLabel(title);
        fitLabel(title, m_fWidth - 80.0f, 46.0f);
        title->setPosition(0.0f, y + 100.0f);
        addChild(title, 3);
    }
    if (auto* medal = engine::Sprite::create("daily_streak.png")) {
        medal->setPosition(0.0f, y);
        addChild(medal, 2);
    }
    if (auto* value = createDisplayFontLabel(std::to_string(m_iStreak), 64.0f)) {
        styleLabel(value, Color4B::WHITE, Color4B(194, 82, 12, 255), 4);
        centreLabel(value);
        fitLabel(value, 90.0f, 80.0f);
        value->setPosition(0.0f, y + 2.0f);
        addChild(value, 3);
    }
    auto* best = createLangLabel("DailyBestStreak", 28.0f);
    const std::string text = (best ? best->getString() : std::string()) + ": " + std::to_string(m_iBest);
    if (auto* label = createLangTextLabel(text, 28.0f, false, true)) {
        styleLabel(label, kInk, Color4B::WHITE, 0);
        centreLabel(label);
        fitLabel(label, m_fWidth - 80.0f, 44.0f);
        label->setPosition(0.0f, y - 100.0f);
        addChild(label, 3);
    }
}

void DailyCompletePopUp::buildCoins(float y) {
    auto* coins = engine::Sprite::create("popup-coins-images.png");
    if (coins) {
        coins->setScale(0.75f);
        coins->setPosition(-80.0f, y);
        addChild(coins, 2);
    }
    m_fCoinY = y;
    if (auto* amount = createDisplayFontLabel("+" + std::to_string(m_iCoins), 60.0f)) {
        styleLabel(amount, Color4B::WHITE, Color4B(206, 85, 44, 255), 3);
        amount->setAnchorPoint(Vec2(0.0f, 0.5f));
        amount->setPosition(50.0f, y); // clear of the coin heap's sparkle
        addChild(amount, 3);
    }
}

void DailyCompletePopUp::showPlace(int place) {
    m_iShownPlace = place;
    if (!m_pPlace) return;
    auto* title = createLangLabel("DailyPlace", 32.0f);
    m_pPlace->setString((title ? title->getString() : std::string()) + ": #" + std::to_string(place));
    m_pPlace->setScale(1.0f);
    fitLabel(m_pPlace, m_fWidth - 80.0f, 48.0f);
    m_pPlace->setVisible(true);
}

void DailyCompletePopUp::nextPressed() {
    if (m_bLeaving) return;
    m_bLeaving = true;
    GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3");
    if (m_pNextBtn) m_pNextBtn->setEnabled(false);
    // The coins were paid with the solve; the flight only shows them arriving at the counter.
    const float seconds = runCoinFlight(this, Vec2(-80.0f, m_fCoinY), convertToNodeSpace(getCoinCounterPoint()));
    runAction(engine::Sequence::create(engine::DelayTime::create(seconds + 0.6f),
                                       engine::CallFunc::create([this] { closeWithResult("levelcomplete_close"); })));
}

void DailyCompletePopUp::OnButtonPressed(engine::Ref* sender) {
    if (!isCloseTag(sender)) nextPressed();
}
