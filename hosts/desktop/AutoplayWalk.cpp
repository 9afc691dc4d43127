// The demo's walk between levels: menu, country picker, level map and their pop-ups, by injected touches.
#include "Autoplay.h"

#include "app/CW_LevelScene.h"
#include "app/LevelScene.h"
#include "app/Globals.h"
#include "app/MainMenuScene.h"
#include "goals/DailyCalendarPopUp.h"
#include "goals/DailyPuzzle.h"
#include "localisation/LanguagePopUp.h"
#include "popups/MenuLayer.h"
#include "popups/PopUp.h"
#include "popups/RatePopUp.h"
#include "popups/PopUpManager.h"
#include "popups/TutorialManager.h"
#include "world/CW_LevelLayer.h"
#include "world/LevelLayer.h"
#include "world/StatsManager.h"

#include "engine/base/Director.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace {
// The centre of `node`'s box in world space.
engine::Vec2 worldCentre(const engine::Node* node) {
    // The bounding box is in the parent's space, so the parent does the conversion; without a
    // parent the box is taken as it is.
    const engine::Rect box = node->getBoundingBox();
    const engine::Vec2 mid(box.getMidX(), box.getMidY());
    return node->getParent() ? node->getParent()->convertToWorldSpace(mid) : mid;
}

// Two opposite corners are converted and then sorted, so a negative scale above the node still
// gives a positive width and height. Rotation of an ancestor is not allowed for.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    if (!node->getParent()) return box;
    const engine::Vec2 a = node->getParent()->convertToWorldSpace(box.origin);
    const engine::Vec2 b = node->getParent()->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMaxY()));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Where the level map's top bar begins, in world space: buttons above it cannot be reached.
float topBarBottom(LevelLayer* map) {
    // Without a back button the bar is put far above the screen, so the min() in tapWhenVisible()
    // picks the view's own top.
    return map->getBackButton() ? worldBox(map->getBackButton()).getMinY() : 1e9f;
}

// An enabled, visible menu item of `tag` inside `node`.
engine::MenuItem* findItem(engine::Node* node, int tag) {
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        if (item->getTag() == tag && item->isEnabled() && item->isVisibleInTree()) return item;
    }
    for (engine::Node* child : node->getChildren())
        if (engine::MenuItem* found = findItem(child, tag)) return found;
    return nullptr;
}
} // namespace

// Plays one planned step per call, so a gesture spreads over several frames. It returns false only
// when the plan is used up, and then empties it so that the next plan starts at index 0. The
// screen handlers below decide only after that false, so a new gesture never starts inside the old
// one.
bool Autoplay::runSteps() {
    if (m_nextStep >= m_steps.size()) {
        m_steps.clear();
        m_nextStep = 0;
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    const Step& step = m_steps[m_nextStep++];
    switch (step.kind) {
    case Step::Began: director->injectTouch(engine::TouchPhase::Began, 0, step.point); break;
    case Step::Moved: director->injectTouch(engine::TouchPhase::Moved, 0, step.point); break;
    case Step::Ended: director->injectTouch(engine::TouchPhase::Ended, 0, step.point); break;
    case Step::Tap: director->injectTap(step.point); break;
    case Step::Wait: break;
    // hold() makes onFrame() return early from now on, so no lift is injected and the finger stays
    // down.
    case Step::Hold: hold("a drag"); break;
    }
    return true;
}

// Callers write runSteps() || settle(), so the countdown starts only when the plan is used up: a
// tapNode() plan of 21 steps with m_settleFrames at 30 keeps the next decision back for 51 frames.
bool Autoplay::settle() {
    if (m_settleFrames <= 0) return false;
    --m_settleFrames;
    return true;
}

void Autoplay::tapNode(engine::Node* node) {
    if (!node) return;
    planTap(worldCentre(node));
    for (int i = 0; i < 20; ++i) m_steps.push_back({Step::Wait, {}});
}

// A positive dy moves the finger up; with dy = 120 the twelve moves land 10 units apart. A button
// under the view's centre may take the touch, but Widget cancels its press when the list reports
// dragging, so the drag does not click it.
void Autoplay::planDrag(engine::ScrollView* scroll, float dy) {
    const engine::Vec2 from = worldCentre(scroll);
    constexpr int kMoves = 12;
    m_steps.push_back({Step::Began, from});
    for (int i = 1; i <= kMoves; ++i) m_steps.push_back({Step::Moved, from + engine::Vec2(0.0f, dy * float(i) / kMoves)});
    // The finger rests before it lifts, so the list stops where it was dragged to.
    for (int i = 0; i < 8; ++i) m_steps.push_back({Step::Moved, from + engine::Vec2(0.0f, dy)});
    m_steps.push_back({Step::Ended, from + engine::Vec2(0.0f, dy)});
    for (int i = 0; i < 20; ++i) m_steps.push_back({Step::Wait, {}});
}

// Makes one move towards tapping `target`, so it must be called again until the tap happens: it
// waits while the list moves, taps a target within reach, or plans a single drag. It returns false
// only when there is no target; true does not mean that a tap was planned.
bool Autoplay::tapWhenVisible(engine::Node* target, engine::ScrollView* scroll, float coveredAbove) {
    if (!target) return false;
    if (!scroll) {
        tapNode(target);
        return true;
    }
    if (scroll->isDragging() || scroll->isAutoScrolling()) return true;
    const engine::Rect view = worldBox(scroll);
    const engine::Vec2 at = worldCentre(target);
    // The band a finger can reach: clear of the view's edges and of a bar that lies over its top.
    const float margin = std::min(worldBox(target).size.height / 2, view.size.height / 4);
    const float top = std::min(view.getMaxY(), coveredAbove);
    // With a view from 0 to 1000, a bar beginning at 900 and a target 200 high, the margin is 100
    // and the target's centre must lie between 100 and 800. The cap at a quarter of the view keeps
    // a very tall target from using up the whole view.
    if (at.y >= view.getMinY() + margin && at.y <= top - margin) {
        tapNode(target);
        return true;
    }
    // The drag aims the target at the middle of the band. It starts at the view's centre, so the
    // limit of 0.45 keeps the finger inside the view. In the same example a target at 1500 asks
    // for 450 - 1500 = -1050 and gets -450; if the list follows the finger exactly, a second drag
    // brings the target to 600, within reach.
    const float dy = std::clamp((view.getMinY() + top) / 2 - at.y, -0.45f * view.size.height, 0.45f * view.size.height);
    planDrag(scroll, dy);
    return true;
}

bool Autoplay::answerLanguagePopUp(PopUp* popup) {
    auto* picker = dynamic_cast<LanguagePopUp*>(popup);
    if (!picker) return false;
    // Takes two visits: one taps the language's button, and a later one, when the pending language
    // matches, presses confirm. One index serves both lists, so the buttons must be in the order
    // of kLanguageNames.
    if (picker->getPendingLanguage() != m_language) {
        const auto& names = LanguagePopUp::kLanguageNames;
        const auto it = std::find(names.begin(), names.end(), m_language);
        const size_t index = it == names.end() ? 0 : size_t(it - names.begin());
        if (index < picker->getLanguageButtons().size())
            return tapWhenVisible(picker->getLanguageButtons()[index], picker->getScrollView());
    }
    tapNode(picker->getConfirmButton());
    return true;
}

bool Autoplay::answerPopUp(PopUp* popup, PopUpType type) {
    if (!popup) return false;
    if (type == POPUP_LANGUAGE) return answerLanguagePopUp(popup);
    // Its stars share the tags of the close buttons; its main button, with no star chosen, says "not now".
    if (auto* rate = dynamic_cast<RatePopUp*>(popup); rate && rate->getMainButton()) {
        tapNode(rate->getMainButton());
        return true;
    }
    // The place pop-ups go on (Check out, Claim); anything else is closed, or answered by its first button.
    engine::MenuItem* item = nullptr;
    // These two types look only for tag 1: while that item cannot be pressed nothing is tapped,
    // and the caller tries again after its settle frames.
    if (type == POPUP_WORLD_UNLOCK || type == POPUP_GIFT_CLAIM) item = findItem(popup, 1);
    else item = findItem(popup, 0) ? findItem(popup, 0) : findItem(popup, 1);
    if (!item) return false;
    tapNode(item);
    return true;
}

void Autoplay::onMenu(engine::Scene* scene) {
    if (runSteps() || settle()) return;
    MenuLayer* menu = static_cast<MainMenuScene*>(scene)->getMenuLayer();
    if (!menu) return fail("the menu has no layer");
    if (m_daily && !menu->isTutorialShowing()) return onDailyMenu(menu);
    PopUpManager* popups = menu->getPopUpManager();
    if (popups && popups->isLoading()) {
        answerPopUp(popups->getPopUp(), popups->getPopUpType());
        m_settleFrames = 30;
        return;
    }
    // A menu tutorial holds the screen until its button is used: press where it points.
    if (menu->isTutorialShowing()) {
        if (engine::Node* hole = menu->getTutorialManager()->getTouchHole()) tapNode(hole);
        m_settleFrames = 30;
        return;
    }
    if (!menu->areButtonsEnabled()) return;
    tapNode(menu->getPlayButton());
}

void Autoplay::onDailyMenu(MenuLayer* menu) {
    // Must come before m_played is compared below. finishLevel() clears m_levelDone, so a level is
    // counted once; it does not end a daily run, which the calendar branch does.
    if (m_levelDone) finishLevel();
    PopUpManager* popups = menu->getPopUpManager();
    auto* calendar = popups ? dynamic_cast<DailyCalendarPopUp*>(popups->getPopUp()) : nullptr;
    if (calendar && popups->getPopUpType() == POPUP_DAILY_PUZZLE) {
        if (m_played < m_levels && calendar->getTodayState() == DailyState::Open && calendar->getPlayButton())
            return tapNode(calendar->getPlayButton());
        // What the calendar shows once the day is played.
        engine::Label* streak = calendar->getStreakLabel();
        std::printf("\nautoplay daily %s %s streak %s solved %s hints %d coinslots %d coins %d\n", me_Language.c_str(),
                    DailyPuzzle::today().iso().c_str(), streak ? streak->getString().c_str() : "?",
                    DailyProgress::isSolved(me_Language, DailyPuzzle::today()) ? "yes" : "no", m_hints, m_coinSlots,
                    me_iCoinCount);
        std::fflush(stdout);
        m_finished = true;
        engine::Director::getInstance()->end();
        return;
    }
    if (popups && popups->isLoading()) {
        answerPopUp(popups->getPopUp(), popups->getPopUpType());
        m_settleFrames = 30;
        return;
    }
    if (menu->areButtonsEnabled()) tapNode(menu->getDailyPuzzleButton());
}

void Autoplay::onCountryPicker(engine::Scene* scene) {
    if (runSteps() || settle()) return;
    CW_LevelLayer* picker = static_cast<CW_LevelScene*>(scene)->getCW_LevelLayer();
    if (!picker) return fail("the country picker has no layer");
    StatsManager* stats = StatsManager::getInstance();
    const auto& buttons = picker->getPlayButtons();
    if (buttons.empty()) return fail("no country can be played");
    // The first unlocked country with places left; once all are done, the one played last.
    engine::Button* choice = nullptr;
    // An unfinished country stops the loop, while the current one is only remembered. With A
    // current at 20 of 20 and B at 5 of 15, the choice is first A and then B.
    for (engine::Button* button : buttons) {
        const std::string& country = button->getName();
        if (stats->getPlayedLevelCountForCountries(country) < stats->getTotalLevelCountForCountries(country)) {
            choice = button;
            break;
        }
        if (country == stats->getCurrentCountry()) choice = button;
    }
    if (!choice) choice = buttons.back();
    tapWhenVisible(choice, picker->getScrollView());
}

void Autoplay::onLevelMap(engine::Scene* scene) {
    if (m_levelDone) finishLevel();
    // finishLevel() may have ended the run or begun a hold, and then no more taps may be planned.
    if (m_finished || m_holding) return;
    if (runSteps() || settle()) return;
    LevelLayer* map = static_cast<LevelScene*>(scene)->getLevelLayer();
    if (!map) return fail("the level map has no layer");
    PopUpManager* popups = map->getPopUpManager();
    if (popups && popups->isLoading()) {
        answerPopUp(popups->getPopUp(), popups->getPopUpType());
        m_settleFrames = 30;
        return;
    }
    if (!map->areButtonsEnabled()) return;
    for (engine::Button* gift : map->getGiftButtons())
        if (LevelLayer::isGiftDue(gift)) return (void)tapWhenVisible(gift, map->getScrollView(), topBarBottom(map));

    StatsManager* stats = StatsManager::getInstance();
    const std::string country = stats->getCurrentCountry();
    const auto& levels = map->getLevelButtons();
    if (levels.empty()) return fail("the level map shows no level");
    const int played = stats->getPlayedLevelCountForCountries(country);
    // The count of played levels is also the index of the next one: with 3 played, levels[3] is
    // the fourth button.
    if (played < int(levels.size())) return (void)tapWhenVisible(levels[size_t(played)], map->getScrollView(), topBarBottom(map));
    // This country is done: on to the next one through the picker, or replay its places once all are done.
    if (!stats->checkAllCountriesPlayed()) return tapNode(map->getBackButton());
    // Replays go round by the run's own count: with 10 buttons and m_played at 23, index 3 is
    // next.
    tapWhenVisible(levels[size_t(m_played) % levels.size()], map->getScrollView(), topBarBottom(map));
}
