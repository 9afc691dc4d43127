#include "goals/DailyCalendarPopUp.h"

#include "app/GameController.h"
#include "app/GameScene.h"
#include "app/Globals.h"
#include "app/SceneFlow.h"
#include "goals/DailyPuzzle.h"
#include "localisation/CalendarNames.h"
#include "localisation/LangLabel.h"
#include "popups/ButtonFactory.h"
#include "popups/PopUpFrame.h"

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

namespace {
constexpr float kFrameHeight = 1010.0f;
constexpr float kPitch = 80.0f;        // day cells, both ways
constexpr int kMonthsBack = 12;        // how far back the calendar can be leafed
const Color4B kInk{108, 52, 28, 255};  // the frame's brown text
const Color3B kPastCell{236, 222, 203};
const Color3B kSolvedCell{170, 232, 128};
const Color3B kOpenCell{255, 255, 255};

int monthIndex(const DailyDate& d) { return d.year() * 12 + d.month() - 1; }

engine::Sprite* cellSprite(const Color3B& colour, uint8_t opacity) {
    auto* sprite = engine::Sprite::create("daily_cell.png");
    if (!sprite) return nullptr;
    sprite->setColor(colour);
    sprite->setOpacity(opacity);
    return sprite;
}

void click() { GameController::getInstance()->playSFX("Sound/sfx_button_click.mp3"); }
} // namespace

DailyCalendarPopUp::DailyCalendarPopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) {
    m_today = DailyPuzzle::today();
    m_eState = DailyProgress::getState(me_Language, m_today);
    m_solved = DailyProgress::getSolvedDates(me_Language);
    m_iShownMonth = m_iTodayMonth = monthIndex(m_today);
    const PopUpFrame frame = buildPopUpFrame(this, "DailyPuzzle", 50.0f, kFrameHeight);
    m_fWidth = frame.bgRect.size.width;
    if (auto* menu = addPopUpMenu(this, 4))
        addCloseButton(menu, frame.bgRect, [this](engine::Ref* sender) { OnButtonPressed(sender); });
    float y = frame.headerBottom - 40.0f;
    buildMonthRow(y);
    buildWeekdays(y - 58.0f);
    m_fGridTop = y - 58.0f - 30.0f;
    m_pGrid = engine::Node::create();
    addChild(m_pGrid, 3);
    buildMonth();
    const float below = m_fGridTop - 6 * kPitch;
    buildStreaks(below - 34.0f);
    buildPlay(frame.bgRect.getMinY() + 78.0f);
}

void DailyCalendarPopUp::buildMonthRow(float y) {
    m_pMonthLabel = createLangTextLabel("", 38.0f, false, true);
    if (m_pMonthLabel) {
        styleLabel(m_pMonthLabel, kInk, Color4B::WHITE, 0);
        centreLabel(m_pMonthLabel);
        m_pMonthLabel->setPosition(0.0f, y);
        addChild(m_pMonthLabel, 3);
    }
    auto* menu = addPopUpMenu(this, 4);
    auto arrow = [&](float x, float rotation, int step) {
        auto* button = getButtonMade("up-arrow_Btn.png", [this, step](engine::Ref*) {
            click();
            showMonthOffset(step);
        });
        if (!button) return button;
        button->setScale(0.55f);
        button->setRotation(rotation);
        button->setPosition(x, y);
        menu->addChild(button);
        return button;
    };
    m_pPrevBtn = arrow(-m_fWidth / 2 + 70.0f, -90.0f, -1);
    m_pNextBtn = arrow(m_fWidth / 2 - 70.0f, 90.0f, 1);
}

void DailyCalendarPopUp::buildWeekdays(float y) {
    for (int d = 0; d < 7; ++d) {
        auto* label = createLangTextLabel(CalendarNames::getWeekdayInitial(me_Language, d), 24.0f, false, true);
        if (!label) continue;
        styleLabel(label, d >= 5 ? Color4B(196, 56, 63, 255) : kInk, Color4B::WHITE, 0);
        centreLabel(label);
        fitLabel(label, kPitch - 6.0f, 40.0f);
        label->setPosition((d - 3) * kPitch, y);
        addChild(label, 3);
    }
}

engine::MenuItemSprite* DailyCalendarPopUp::makeDay(const DailyDate& date, bool solved) {
    const bool future = date > m_today;
    const Color3B colour = solved ? kSolvedCell : (date < m_today ? kPastCell : kOpenCell);
    const uint8_t opacity = future ? 120 : 255;
    auto* normal = cellSprite(colour, opacity);
    auto* pressed = cellSprite(colour, 150);
    if (!normal || !pressed) return nullptr;
    auto* day = engine::MenuItemSprite::create(normal, pressed, [this, date](engine::Ref*) { dayPressed(date); });
    day->setScale(1.12f);
    const engine::Size size = day->getContentSize();
    if (auto* number = createDisplayFontLabel(std::to_string(date.day()), 28.0f)) {
        styleLabel(number, future ? Color4B(160, 130, 110, 255) : kInk, Color4B::WHITE, 0);
        centreLabel(number);
        number->setPosition(size.width / 2, size.height / 2 + (solved ? 8.0f : 0.0f));
        day->addChild(number, 2);
    }
    if (solved)
        if (auto* tick = engine::Sprite::create("daily_check.png")) {
            tick->setScale(0.42f);
            tick->setPosition(size.width / 2, 13.0f);
            day->addChild(tick, 3);
        }
    if (date == m_today)
        if (auto* ring = engine::Sprite::create("daily_today.png")) {
            ring->setPosition(size.width / 2, size.height / 2);
            day->addChild(ring, 1);
        }
    return day;
}

void DailyCalendarPopUp::buildMonth() {
    m_pGrid->removeAllChildren();
    const int year = m_iShownMonth / 12, month = m_iShownMonth % 12 + 1;
    if (m_pMonthLabel) {
        m_pMonthLabel->setString(CalendarNames::getMonthName(me_Language, month) + " " + std::to_string(year));
        m_pMonthLabel->setScale(1.0f);
        fitLabel(m_pMonthLabel, m_fWidth - 260.0f, 60.0f);
    }
    const DailyDate first = DailyDate::fromParts(year, month, 1).value_or(m_today);
    auto* menu = engine::Menu::create();
    menu->setPosition(Vec2::ZERO);
    m_pGrid->addChild(menu);
    for (int d = 0; d < DailyDate::daysInMonth(year, month); ++d) {
        const DailyDate date = first.plusDays(d);
        const int cell = first.weekday() + d;
        const bool solved = std::binary_search(m_solved.begin(), m_solved.end(), date);
        if (auto* day = makeDay(date, solved)) {
            day->setPosition((cell % 7 - 3) * kPitch, m_fGridTop - (cell / 7) * kPitch - kPitch / 2);
            menu->addChild(day);
        }
    }
    setButtonActive(m_pPrevBtn, m_iShownMonth > m_iTodayMonth - kMonthsBack);
    setButtonActive(m_pNextBtn, m_iShownMonth < m_iTodayMonth);
}

void DailyCalendarPopUp::buildStreaks(float y) {
    const struct {
        const char* tag;
        int value;
        float x;
    } columns[] = {{"DailyStreak", DailyProgress::getStreak(me_Language, m_today), -m_fWidth / 4},
                   {"DailyBestStreak", DailyProgress::getBestStreak(me_Language), m_fWidth / 4}};
    for (const auto& c : columns) {
        if (auto* title = createLangLabel(c.tag, 30.0f)) {
            styleLabel(title, kInk, Color4B::WHITE, 0);
            centreLabel(title);
            fitLabel(title, m_fWidth / 2 - 40.0f, 44.0f);
            title->setPosition(c.x, y);
            addChild(title, 3);
        }
        auto* value = createDisplayFontLabel(std::to_string(c.value), 56.0f);
        if (!value) continue;
        styleLabel(value, Color4B(255, 127, 31, 255), Color4B(108, 52, 28, 255), 3);
        centreLabel(value);
        value->setPosition(c.x, y - 52.0f);
        addChild(value, 3);
        if (c.tag == columns[0].tag) m_pStreakValue = value;
    }
}

void DailyCalendarPopUp::buildPlay(float y) {
    m_pMessage = createLangTextLabel("", 28.0f, false, true);
    if (m_pMessage) {
        styleLabel(m_pMessage, Color4B(196, 56, 63, 255), Color4B::WHITE, 0);
        centreLabel(m_pMessage);
        m_pMessage->setPosition(0.0f, y + 82.0f);
        addChild(m_pMessage, 3);
    }
    if (m_eState != DailyState::Open) {
        showMessage(m_eState == DailyState::Solved ? "DailySolved" : "DailyClockBehind");
        if (m_pMessage) m_pMessage->setPositionY(y);
        return;
    }
    auto* menu = addPopUpMenu(this, 4);
    m_pPlayBtn = makeTextButton("large_button.png", "Play", 44.0f, [this](engine::Ref*) { playPressed(); });
    if (!m_pPlayBtn) return;
    m_pPlayBtn->setTag(1);
    m_pPlayBtn->setPosition(0.0f, y);
    menu->addChild(m_pPlayBtn);
}

void DailyCalendarPopUp::showMessage(const std::string& tag) {
    m_strMessageTag = tag;
    if (!m_pMessage) return;
    auto* label = createLangLabel(tag, 28.0f);
    m_pMessage->setString(label ? label->getString() : tag);
    m_pMessage->setScale(1.0f);
    m_pMessage->setDimensions(0.0f, 0.0f);
    fitLabel(m_pMessage, m_fWidth - 60.0f, 76.0f);
}

void DailyCalendarPopUp::showMonthOffset(int months) {
    const int wanted = std::clamp(m_iShownMonth + months, m_iTodayMonth - kMonthsBack, m_iTodayMonth);
    if (wanted == m_iShownMonth) return;
    m_iShownMonth = wanted;
    buildMonth();
}

void DailyCalendarPopUp::dayPressed(const DailyDate& date) {
    click();
    if (date == m_today) {
        if (m_eState == DailyState::Open) playPressed();
        else showMessage(m_eState == DailyState::Solved ? "DailySolved" : "DailyClockBehind");
        return;
    }
    showMessage(date < m_today ? "DailyPastDay" : "DailyFutureDay");
}

void DailyCalendarPopUp::playPressed() {
    // Checked again: the day may have turned, or the puzzle been solved, while the pop-up stood open.
    if (m_eState != DailyState::Open || DailyProgress::getState(me_Language, m_today) != DailyState::Open) return;
    if (m_pPlayBtn) m_pPlayBtn->setEnabled(false);
    m_eState = DailyState::Solved;
    click();
    DailyPuzzle::beginPlay(m_today);
    GameScene* game = GameScene::create();
    if (!game) {
        // No screen to play on: the menu comes back as it was.
        DailyPuzzle::endPlay();
        closeWithResult("close");
        return;
    }
    closeWithResult("DailyPlay");
    changeScene(SceneChange::MainMenuToDailyGame, game);
}

void DailyCalendarPopUp::OnButtonPressed(engine::Ref* sender) {
    if (!isCloseTag(sender)) return;
    click();
    closeWithResult("close");
}
