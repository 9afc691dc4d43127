/*
 * Judges the words the player spells and drives the answer rows of a level. A released word is
 * looked up first among the answers, then among the bonus words, and otherwise counts as wrong;
 * hints fill single slots by a separate path. Found answers and hints both end in
 * checkForLevelComplete, which schedules the end of the level a single time. createAnswerGrid must
 * run before words are judged, and it fills m_AnswerStrings and m_AnswerWords in the same order,
 * so one index serves both. The wheel and the HUD are optional and are tested before use.
 */
#include "gameplay/AnswerGrid.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "gameplay/AnswerLetterTile.h"
#include "gameplay/AnswerWord.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameNodes.h"
#include "gameplay/GoalReports.h"
#include "gameplay/HudLayer.h"
#include "gameplay/OptionGrid.h"
#include "localisation/LangLabel.h"
#include "localisation/WordSpeaker.h"
#include "popups/ComfortSettings.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cstdio>

namespace {
// Answers arrive in comma form, so "C,A,T" becomes "CAT", the form recieveLetterFromOption builds
// by joining the released letters.
std::string withoutCommas(const std::string& word) {
    std::string out;
    out.reserve(word.size());
    for (char c : word)
        if (c != ',') out += c;
    return out;
}
} // namespace

AnswerGrid::AnswerGrid(GameLayer* layer) : m_pLayer(layer) {
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    // The rows keep clear of the place name above them and of the picture's border.
    const engine::Rect box = layer->getAnswerRowsBox();
    m_GridCentre = {safe.origin.x + safe.size.width / 2, box.origin.y + box.size.height / 2};
    m_fTileScale = m_fScale;
    m_TileSize = {111.0f * m_fScale, 115.0f * m_fScale};
}

// Gives up the reference each row got from `new` in createAnswerGrid.
AnswerGrid::~AnswerGrid() {
    for (AnswerWord* row : m_AnswerWords)
        row->release();
}

void AnswerGrid::createAnswerGrid(const std::vector<std::string>& answers, const std::vector<std::string>& bonus) {
    const int n = int(answers.size());
    // A coin word needs at least four answers; with fewer, the index stays -1.
    if (n > 3) {
        m_bCoinWordEnabled = true;
        m_iCoinWordIndex = GameController::getInstance()->getRandom(0, n - 1);
    }
    for (const std::string& word : bonus)
        m_BonusStrings.push_back(withoutCommas(word));

    const engine::Rect box = m_pLayer->getAnswerRowsBox();
    const float boxTop = box.origin.y + box.size.height;
    float top = m_GridCentre.y + m_TileSize.height * float(n) / 2;
    // Shrinks the slots when the stack would reach the top of the box. With a box 460 high and 5
    // rows, h = 460 / 5 / 115 = 0.8, so slots become 88.8 by 92 and the five rows fill the 460
    // exactly.
    if (n > 0 && top >= boxTop) {
        const float h = box.size.height / float(n) / 115.0f;
        m_fTileScale = h;
        m_TileSize = {111.0f * h, 115.0f * h};
        top = m_GridCentre.y + m_TileSize.height * float(n) / 2;
    }
    for (int i = 0; i < n; ++i) {
        m_AnswerStrings.push_back(withoutCommas(answers[size_t(i)]));
        // The y is the row's centre: with top at 500 and slots 100 high, the rows sit at 450, 350,
        // 250 and so on.
        const float y = top - m_TileSize.height / 2 - float(i) * m_TileSize.height;
        const bool coin = m_bCoinWordEnabled && i == m_iCoinWordIndex;
        m_AnswerWords.push_back(new AnswerWord(m_pLayer, answers[size_t(i)], y, i, m_fTileScale, coin));
    }
}

void AnswerGrid::recieveLetterFromOption(const std::vector<std::string>& letters) {
    std::string formed;
    for (const std::string& letter : letters)
        formed += letter;

    // Answers are tried before bonus words, so a word in both lists counts as an answer.
    auto answer = std::find(m_AnswerStrings.begin(), m_AnswerStrings.end(), formed);
    if (answer != m_AnswerStrings.end()) {
        onNewAnswer(size_t(answer - m_AnswerStrings.begin()));
        return;
    }
    if (std::find(m_BonusStrings.begin(), m_BonusStrings.end(), formed) != m_BonusStrings.end()) {
        onBonusWord(formed);
        return;
    }
    engine::logDebug("not found %s", formed.c_str());
    onWrongWord(formed, letters.size());
}

void AnswerGrid::onNewAnswer(size_t index) {
    AnswerWord* row = m_AnswerWords[index];
    OptionGrid* wheel = m_pLayer->getOptionGrid();
    HudLayer* hud = m_pLayer->getHudLayer();
    GameController::getInstance()->playSFX("Sound/sfx_correct_word.mp3");
    // A row completed by hints also counts as already found, so spelling its word afterwards earns
    // no combo step and no goal.
    if (row->HasContain()) {
        if (wheel) wheel->validationAnimation(false);
        row->AnimateGridsonRepeat();
        if (hud) hud->createToast("alreadyFound");
        return;
    }
    // Makes nextHintRow pass over this row.
    row->setHintFlag(true);
    WordSpeaker::onWordFound(me_Language, m_AnswerStrings[index]);
    ++m_iComboCount;
    row->fillLettersOnCorrectAns();
    if (wheel) wheel->validationAnimation(true);
    if (m_iComboCount >= 2 && hud) hud->checkForAttemptAnim(m_iComboCount);
    reportGoal("words");
    // The slots count as filled as soon as fillLettersOnCorrectAns returns, although their letters
    // are still appearing, so the check can run at once.
    checkForLevelComplete();
}

void AnswerGrid::onBonusWord(const std::string& word) {
    HudLayer* hud = m_pLayer->getHudLayer();
    if (OptionGrid* wheel = m_pLayer->getOptionGrid()) wheel->validationAnimation(true);
    GameController::getInstance()->playSFX("Sound/sfx_hint_letter_bonus.mp3");
    // A repeated bonus word gets the same wheel animation and sound as a new one, but it is not
    // stored, spoken or flown again. Neither case touches the combo.
    if (std::find(m_FoundBonusWords.begin(), m_FoundBonusWords.end(), word) != m_FoundBonusWords.end()) {
        if (hud) hud->createToast("bonusToast_1");
        return;
    }
    m_FoundBonusWords.push_back(word);
    WordSpeaker::onWordFound(me_Language, word);
    if (hud) hud->createToast("bonusToast");
    flyBonusWord(word);
    if (hud) hud->UpdateBonusWord();
}

void AnswerGrid::onWrongWord(const std::string& word, size_t letterCount) {
    if (OptionGrid* wheel = m_pLayer->getOptionGrid()) wheel->validationAnimation(false);
    HudLayer* hud = m_pLayer->getHudLayer();
    // The count is of letters as the wheel delivered them, not of bytes, so one multi-byte letter
    // is still a single letter. A lone letter costs neither the combo nor the clean level.
    if (letterCount == 1) {
        if (hud) hud->createToast("swipeToast");
        return;
    }
    if (hud) hud->onWrongAnswer(word);
    GameController::getInstance()->playSFX("Sound/sfx_wrong_word.mp3");
    if (hud) hud->createToast("wrongToast");
    m_bCleanLevel = false;
    m_iComboCount = 0;
}

void AnswerGrid::flyBonusWord(const std::string& word) {
    OptionGrid* wheel = m_pLayer->getOptionGrid();
    HudLayer* hud = m_pLayer->getHudLayer();
    if (!wheel || !hud || !hud->getbonusButton()) return;
    // The label becomes a child of the layer, so the button's world position is converted to the
    // layer's own coordinates.
    const engine::Vec2 target = m_pLayer->convertToNodeSpace(hud->getBonusButtonWorldPosition());
    engine::Label* label = createGameLabel(word, 35, engine::Size::ZERO, kDisplayFont, 35, {100, 100});
    label->setPosition(wheel->getAnswerText()->getPosition());
    m_pLayer->addChild(label, 1);
    // With reduced motion the word does not fly: the bonus button's count tells where it went.
    if (ComfortSettings::isOn(ComfortSwitch::ReducedMotion)) {
        label->removeFromParent();
        return;
    }
    // The two scalings take 0.5 + 0.5 = 1 s and the jump 0.7 s. Spawn lasts as long as its longer
    // part, so the label removes itself after 1 s.
    auto* shrink = engine::Sequence::create(engine::ScaleTo::create(0.5f, 0.2f), engine::ScaleTo::create(0.5f, 0.5f));
    label->runAction(engine::Sequence::create(engine::Spawn::create(engine::JumpTo::create(0.7f, target, 150, 1),
                                                                    engine::EaseElasticOut::create(shrink, 0.3f)),
                                              engine::RemoveSelf::create()));
}

// Flags rows as it walks, even full ones it then skips, so a row is offered once per cycle. A
// returned row has at least one empty slot.
AnswerWord* AnswerGrid::nextHintRow() {
    for (AnswerWord* row : m_AnswerWords) {
        if (row->getHintFlag()) continue;
        row->setHintFlag(true);
        if (row->GetEmptyTile()) return row;
    }
    return nullptr;
}

bool AnswerGrid::doHint() {
    // No row is left when, for example, a hint flagged the first of two rows and the player then
    // found the second: both are flagged, so the first is unflagged below and chosen again.
    AnswerWord* row = nextHintRow();
    if (!row) {
        // Every unfinished row had its hint in this cycle: start the next cycle so a paid hint always helps.
        for (AnswerWord* other : m_AnswerWords)
            if (other->GetEmptyTile()) other->setHintFlag(false);
        row = nextHintRow();
    }
    // Still no row means that every slot is filled or that the grid has no rows.
    if (!row) return false;
    AnswerLetterTile* slot = row->GetEmptyTile();
    const bool allFlagged =
        std::all_of(m_AnswerWords.begin(), m_AnswerWords.end(), [](AnswerWord* r) { return r->getHintFlag(); });
    // The last row of a cycle opens the next one. This runs before the reveal, so a row about to
    // get its final letter is unflagged too; nextHintRow later flags it again and moves on.
    if (allFlagged) {
        for (AnswerWord* other : m_AnswerWords)
            if (other->GetEmptyTile()) other->setHintFlag(false);
    }
    slot->onHintLetterVisible(0);
    if (OptionGrid* wheel = m_pLayer->getOptionGrid()) wheel->updateOptionGridsAndDictionary(slot->getLetter());
    checkForLevelComplete();
    return true;
}

bool AnswerGrid::didAllGridsFill() const {
    return std::all_of(m_AnswerWords.begin(), m_AnswerWords.end(), [](AnswerWord* row) { return row->HasContain(); });
}

void AnswerGrid::checkForLevelComplete() {
    // all_of is true for an empty list, so the test for rows keeps a grid without answers from
    // ending the level. The flag stops a later call from scheduling a second end.
    if (m_bLevelEndScheduled || m_AnswerWords.empty() || !didAllGridsFill()) return;
    m_bLevelEndScheduled = true;
    if (m_bCleanLevel) reportGoal("misspell");
    GameLayer* layer = m_pLayer;
    // The action runs on the layer and captures the layer alone, so it does not depend on the
    // grid, and it looks up the HUD only when it fires.
    layer->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([layer] {
                                                  if (HudLayer* hud = layer->getHudLayer()) hud->onLevelCompleted();
                                              })));
}

void AnswerGrid::reportGoal(const char* tag) {
    reportGoalTag(tag, GoalTarget::Both);
}
