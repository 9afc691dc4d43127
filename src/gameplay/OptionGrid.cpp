/*
 * Runs the letter wheel: it lays the tiles on a circle, turns finger paths or typed keys into a
 * chain of tiles, and gives the finished word to the answer grid. createPositionsForLetters() must
 * come before createOptionLetterTiles(), which places tiles on its points. Touch and keyboard
 * input both select through selectTile(), and both end a word in OnTouchEnded(). The chain, the
 * selected letters, the glows and the fixed lines describe the same word, so a step that takes a
 * letter back has to shorten all of them. The verdict on a word is shown by validationAnimation(),
 * which later clears the bubble.
 */
#include "gameplay/OptionGrid.h"

#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/ComfortLook.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameNodes.h"
#include "gameplay/OptionLetterTile.h"
#include "gameplay/ShufflingClass.h"
#include "gameplay/WheelKeyboard.h"
#include "goals/DailyPuzzle.h"
#include "localisation/LangLabel.h"
#include "localisation/Romaniser.h"
#include "world/StatsManager.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
constexpr float kWheelRadius = 130.0f;
// On narrow phones the wheel keeps to the middle of the screen, clear of the power-up buttons at its sides.
constexpr float kMaxRadiusOfHalfWidth = 0.42f;
// Half the largest tile picture (140 units at scale 0.9): the top of the wheel for placing the word bubble.
constexpr float kLargestTileHalf = 63.0f;
constexpr int kHighlightZOrder = 2;
constexpr float kBackdropMargin = 70.0f;
// The word label's pending clear; a new letter cancels it so a quick next word is not wiped.
constexpr int kResetActionTag = 7301;

// A null node contains nothing, so callers may pass a label or sprite without checking it.
bool contains(engine::Node* node, const engine::Vec2& point) {
    return node && node->getBoundingBox().containsPoint(point);
}
} // namespace

OptionGrid::OptionGrid(GameLayer* layer) : m_pLayer(layer) {
    m_safeArea = engine::Director::getInstance()->getSafeAreaRect();
    const float centreX = m_safeArea.origin.x + m_safeArea.size.width / 2;

    m_pWheelFrame = createGameSprite("options_Bg.png", {360.0f, 360.0f});
    m_pWheelFrame->setColor(ComfortLook::getWheelFrame());
    // Shown: its picture is the wheel's soft see-through backdrop.
    m_pWheelFrame->setPosition(centreX, m_pWheelFrame->getBoundingBox().size.height / 2 + 120);
    layer->addChild(m_pWheelFrame);
    // With a safe area 600 wide the limit is 0.42 * 300 = 126, which is used; at 720 wide it would
    // be 151.2, so the wheel keeps its 130.
    m_fRadius = std::min(kWheelRadius, kMaxRadiusOfHalfWidth * m_safeArea.size.width / 2);
    // Drawn a little beyond the tiles (the scale leaves its centre, and so the wheel's, where it is).
    const float pictureRadius = m_pWheelFrame->getContentSize().width / 2;
    // For a picture 360 wide and a radius of 130 the scale is (130 + 70) / 180, about 1.11. The
    // check avoids dividing by zero when the picture has no size.
    if (pictureRadius > 0) m_pWheelFrame->setScale((m_fRadius + kBackdropMargin) / pictureRadius);

    m_pWordBubble = createGameSprite("Progress_barBg.png", {440.0f, 72.0f});
    // wordBubbleY() reads the wheel frame and the radius, so both must be set before this line.
    m_pWordBubble->setPosition(centreX, wordBubbleY());
    // The bubble is hidden through its opacity; refreshWordLabel() brings it back with the first
    // letter.
    m_pWordBubble->setOpacity(0);
    m_pWordBubble->setColor(ComfortLook::getBubble());
    layer->addChild(m_pWordBubble, 1);

    m_pAnswerText = createGameLabel("", 40, {0, 100}, kSystemFont, 35, {0, 100});
    m_pAnswerText->setPosition(m_pWordBubble->getPosition());
    m_pAnswerText->setColor(ComfortLook::getWordText());
    layer->addChild(m_pAnswerText, 2);
    m_pRomanisedText = createGameLabel("", 26, {0, 100}, kSystemFont, 26, {0, 100});
    // Outlined, so that it reads on every background picture under the bubble.
    m_pRomanisedText->setName(kLatinByDesignName);
    m_pRomanisedText->setTextColor(engine::Color4B{255, 255, 255, 255});
    m_pRomanisedText->enableOutline(engine::Color4B{45, 20, 70, 255}, 2);
    layer->addChild(m_pRomanisedText, 2);
    m_pKeyboard = std::make_unique<WheelKeyboard>(layer, this);
}

float OptionGrid::wordBubbleY() const {
    // Midway between the answers frame and the wheel's top letter, so the word never covers either.
    const float middle = m_safeArea.origin.y + m_safeArea.size.height / 2 - 10;
    engine::Sprite* frame = m_pLayer->getAnswersBg();
    if (!frame) return middle;
    const float wheelTop = getWheelCentre().y + m_fRadius + kLargestTileHalf;
    const float frameBottom = frame->getBoundingBox().getMinY();
    // With the wheel's centre at 300 and a radius of 130 the top is 300 + 130 + 63 = 493; a frame
    // bottom at 593 puts the bubble at 543. If the two overlap there is no gap to halve, and the
    // screen's middle serves.
    return frameBottom > wheelTop ? (frameBottom + wheelTop) / 2 : middle;
}

// Each tile was made with new, and that reference belongs to this object.
OptionGrid::~OptionGrid() {
    for (OptionLetterTile* tile : m_OptionTiles)
        tile->release();
}

engine::Vec2 OptionGrid::getWheelCentre() const {
    const engine::Rect box = m_pWheelFrame->getBoundingBox();
    return {m_safeArea.origin.x + m_safeArea.size.width / 2, box.origin.y + box.size.height / 2};
}

// Sets the tile scale and the points on the circle. Counts other than 4 to 7 keep the scale
// already set, and a count of 0 leaves no points, without reaching the division.
void OptionGrid::createPositionsForLetters(int count) {
    switch (count) {
    case 4:
        m_fTileScale = 0.88f;
        break;
    case 5:
        m_fTileScale = 0.8f;
        break;
    case 6:
    case 7:
        m_fTileScale = 0.7f;
        break;
    default:
        break;
    }
    const engine::Vec2 centre = getWheelCentre();
    m_Positions.clear();
    for (int i = 0; i < count; ++i) {
        // Starts at the top and goes clockwise: four letters stand at 90, 0, -90 and -180 degrees,
        // which is top, right, bottom and left.
        const double angle = (90.0 - i * (360.0 / count)) * M_PI / 180.0;
        m_Positions.emplace_back(centre.x + m_fRadius * float(std::cos(angle)),
                                 centre.y + m_fRadius * float(std::sin(angle)));
    }
    engine::logDebug("m_PositionArray->%lu", static_cast<unsigned long>(m_Positions.size()));
}

// Tile i starts on place i, and m_TilePlaces records this so that a shuffle can change it later.
// The letters are also joined as "C_A_T" for the statistics.
void OptionGrid::createOptionLetterTiles(const std::vector<std::string>& letters,
                                         const std::map<std::string, int>& counts) {
    GameStateManager::getInstance()->SetGameState(GAME_STATE_PLAYING);
    m_LetterCounts = counts;
    for (size_t i = 0; i < letters.size(); ++i) {
        m_strLevelLetters += letters[i];
        if (i + 1 < letters.size()) m_strLevelLetters += "_";
        int count = 0;
        auto it = counts.find(letters[i]);
        if (it != counts.end()) count = it->second;
        // A letter without a point of its own goes to the wheel's centre instead of reading past
        // the list.
        const engine::Vec2 position = i < m_Positions.size() ? m_Positions[i] : getWheelCentre();
        m_OptionTiles.push_back(new OptionLetterTile(m_pLayer, position, letters[i], count, m_fTileScale));
        m_TilePlaces.push_back(i);
    }
    StatsManager::getInstance()->setCurrentLevelLetters(m_strLevelLetters);
}

void OptionGrid::addHighlight(const engine::Vec2& at) {
    engine::Sprite* glow = createGameSprite("countEffect.png", {150.0f, 150.0f});
    glow->setPosition(at);
    glow->setScale(m_fTileScale);
    m_pLayer->addChild(glow, kHighlightZOrder);
    m_Highlights.push_back(glow);
}

void OptionGrid::removeHighlights() {
    for (engine::Sprite* glow : m_Highlights)
        glow->removeFromParent();
    m_Highlights.clear();
}

// A press only glows; the letter is selected at the first move. selectTile() then adds a glow of
// its own, so m_Highlights can hold one more than the chain. The press is tested against the
// letter label, while moves are tested against the tile's sprite.
void OptionGrid::onTouchBeganOptionGrid(const engine::Vec2& point) {
    for (OptionLetterTile* tile : m_OptionTiles) {
        if (tile->isLocked() || tile->isSelected() || !contains(tile->getLetterLabel(), point)) continue;
        addHighlight(tile->getLetterLabel()->getPosition());
    }
    m_bIdle = false;
    m_TrailPoint = point;
    m_bHasTrail = true;
    m_bPressPending = true;
}

void OptionGrid::onTouchMoveOptionGrid(const engine::Vec2& point) {
    // The press point only counts once the finger moves, so a tap still selects nothing.
    if (m_bPressPending) {
        m_bPressPending = false;
        visitPoint(m_TrailPoint);
    }
    followTrailTo(point);
}

// The tiles crossed on the way come before the one under the finger, which keeps the letters in
// the order of the path.
void OptionGrid::followTrailTo(const engine::Vec2& point) {
    if (m_bHasTrail) visitCrossedTiles(m_TrailPoint, point);
    visitPoint(point);
    m_TrailPoint = point;
    m_bHasTrail = true;
}

void OptionGrid::visitCrossedTiles(const engine::Vec2& from, const engine::Vec2& to) {
    // Few move events arrive in a quick flick: every tile the straight path between two of them passes through
    // is visited, in the order the path enters them, as if a move had landed inside it.
    const engine::Vec2 delta = to - from;
    std::vector<std::pair<float, engine::Vec2>> crossed;
    for (OptionLetterTile* tile : m_OptionTiles) {
        const engine::Rect box = tile->getLetterSprite()->getBoundingBox();
        if (box.containsPoint(from) || box.containsPoint(to)) continue; // visited at the points themselves
        // Both are fractions of the path, 0 at its start and 1 at its end. Each axis narrows the
        // span in which the path is inside the box.
        float enter = 0.0f, leave = 1.0f;
        const float starts[2] = {from.x, from.y}, steps[2] = {delta.x, delta.y};
        const float mins[2] = {box.getMinX(), box.getMinY()}, maxs[2] = {box.getMaxX(), box.getMaxY()};
        for (int axis = 0; axis < 2 && enter < leave; ++axis) {
            // Without movement along this axis there is nothing to divide by: either the path lies
            // within the box's range all the way, or it misses and -1 ends the test.
            if (std::fabs(steps[axis]) < 1e-6f) {
                if (starts[axis] < mins[axis] || starts[axis] > maxs[axis]) leave = -1.0f;
                continue;
            }
            // A path from x 0 to 100 past a box from 40 to 60 gives 0.4 and 0.6. Moving the other
            // way they come out reversed, hence the swap.
            float a = (mins[axis] - starts[axis]) / steps[axis], b = (maxs[axis] - starts[axis]) / steps[axis];
            if (a > b) std::swap(a, b);
            enter = std::max(enter, a);
            leave = std::min(leave, b);
        }
        // The middle of the span is a point well inside the tile, here x 50. A path that merely
        // touches a corner has no span and is left out.
        if (enter < leave) crossed.emplace_back(enter, from + delta * ((enter + leave) / 2));
    }
    std::sort(crossed.begin(), crossed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [enter, inside] : crossed)
        visitPoint(inside);
}

// The one way into the chain for finger and keyboard. A selected or locked tile is refused, so no
// tile is used twice in a word.
bool OptionGrid::selectTile(OptionLetterTile* tile) {
    if (!tile || tile->isSelected() || tile->isLocked()) return false;
    // A letter entered before the previous one's line was drawn gets that line first.
    if (m_iStepsSinceLine == 2) addFixedLine(m_PreviousAnchor, m_Anchor);
    tile->onTouch();
    // The anchors shift only after any owed line is drawn, since that line runs between their old
    // values.
    m_PreviousAnchor = m_Anchor;
    m_Anchor = tile->getLetterLabel()->getPosition();
    m_bDragging = true;
    // The values mean: 0 no word, 1 no line owed, 2 a line from m_PreviousAnchor to m_Anchor still
    // to be drawn. The first letter has nothing to be joined to and therefore gets 1.
    m_iStepsSinceLine = m_SelectionChain.empty() ? 1 : 2;
    tile->EnterTheKey();
    m_SelectionChain.push_back(tile);
    addHighlight(m_Anchor);
    return true;
}

// The branches run once for every tile, not once per point. When tile 2 of 5 is selected, the pass
// for tile 3 draws the owed line and tile 4 starts the rubber band. If the last tile is the one
// selected, the line waits for the next visit or selection.
void OptionGrid::visitPoint(const engine::Vec2& point) {
    for (OptionLetterTile* tile : m_OptionTiles) {
        if (contains(tile->getLetterSprite(), point) && !tile->isSelected() && !tile->isLocked()) {
            selectTile(tile);
        } else if (m_SelectionChain.size() >= 2 &&
                   contains(m_SelectionChain[m_SelectionChain.size() - 2]->getLetterSprite(), point)) {
            // Moving back onto the letter before the last takes the last one off: with A, B, C
            // chosen, touching B again leaves A, B.
            backtrack(m_SelectionChain[m_SelectionChain.size() - 2]);
        } else if (m_iStepsSinceLine == 2) {
            addFixedLine(m_PreviousAnchor, m_Anchor);
            m_iStepsSinceLine = 1;
        } else {
            m_PreviousAnchor = m_Anchor;
            m_DragPoint = point;
            if (m_bDragging) drawRubberBand(point);
        }
    }
}

// Expects the last tile but one of the chain, which becomes the end of the word again.
void OptionGrid::backtrack(OptionLetterTile* previous) {
    // Must be read before the counter is reset. If the line from B to C was still owed, the newest
    // fixed line is the one from A to B, and removing it would break the part of the word that
    // stays.
    const bool lineDrawn = m_iStepsSinceLine != 2;
    m_iStepsSinceLine = 1;
    m_Anchor = previous->getLetterLabel()->getPosition();
    OptionLetterTile* last = m_SelectionChain.back();
    if (!last->isSelected()) return;
    if (!m_Highlights.empty()) {
        m_Highlights.back()->removeFromParent();
        m_Highlights.pop_back();
    }
    if (!m_SelectedLetters.empty()) m_SelectedLetters.pop_back();
    refreshWordLabel();
    if (lineDrawn && !m_FixedLines.empty()) {
        m_FixedLines.back()->removeFromParent();
        m_FixedLines.pop_back();
    }
    last->onTouchEnd();
    m_SelectionChain.pop_back();
    // The loose line now starts at the earlier letter, so it is redrawn at once to the last known
    // finger position.
    drawRubberBand(m_DragPoint);
}

// Ends the word, or just the press when nothing was selected. The letters go to the answer grid,
// while the bubble keeps its text so that the verdict can colour it.
void OptionGrid::OnTouchEnded(const engine::Vec2& point) {
    // A release away from the last move still takes the tiles on the way there.
    if (m_bHasTrail && !m_bPressPending && !point.fuzzyEquals(m_TrailPoint, 0.01f)) followTrailTo(point);
    m_bHasTrail = false;
    m_bPressPending = false;
    if (!m_bDragging) {
        m_bIdle = true;
        removeHighlights();
        return;
    }
    m_bDragging = false;
    removeRubberBand();
    for (engine::Node* line : m_FixedLines)
        line->removeFromParent();
    m_FixedLines.clear();
    removeHighlights();
    m_SelectionChain.clear();

    m_strFormedWord = m_pAnswerText->getString();
    // The letters are copied and the member emptied before the grid is called, so the next word
    // starts from an empty list whatever the grid does with this one.
    const std::vector<std::string> letters = m_SelectedLetters;
    m_SelectedLetters.clear();
    if (AnswerGrid* grid = m_pLayer->getAnswerGrid()) grid->recieveLetterFromOption(letters);

    // The chain is already empty here, so every tile of the wheel is released, not just the chosen
    // ones.
    for (OptionLetterTile* tile : m_OptionTiles)
        tile->onTouchEnd();
    m_iStepsSinceLine = 0;
    m_PreviousAnchor = engine::Vec2::ZERO;
    m_bIdle = true;
}

// There is one loose line at a time, from the last letter to the finger; each move replaces it.
void OptionGrid::drawRubberBand(const engine::Vec2& to) {
    removeRubberBand();
    m_pRubberBand = createSegmentNode(m_Anchor, to, 10.0f, m_LineColor);
    m_pLayer->addChild(m_pRubberBand, m_iLineZOrder);
}

void OptionGrid::removeRubberBand() {
    if (!m_pRubberBand) return;
    m_pRubberBand->removeFromParent();
    // The layer held the node, so the pointer must not be kept after its removal.
    m_pRubberBand = nullptr;
}

void OptionGrid::addFixedLine(const engine::Vec2& from, const engine::Vec2& to) {
    engine::Node* line = createSegmentNode(from, to, 10.0f, m_LineColor);
    line->setOpacity(255);
    m_pLayer->addChild(line, m_iLineZOrder);
    // The lines are kept in drawing order, so taking back a letter can remove the newest from the
    // end.
    m_FixedLines.push_back(line);
}

void OptionGrid::addSelectedLetter(const std::string& letter) {
    m_SelectedLetters.push_back(letter);
    // Stops the clearing left over from the previous word. The colour is set again because that
    // word's verdict may still be showing.
    m_pAnswerText->stopActionByTag(kResetActionTag);
    m_pAnswerText->setColor(ComfortLook::getWordText());
    refreshWordLabel();
}

// Builds the text anew from the list of letters, so a letter of several bytes is added or removed
// whole.
void OptionGrid::refreshWordLabel() {
    std::string word;
    for (const std::string& letter : m_SelectedLetters)
        word += letter;
    m_pAnswerText->setString(word);
    m_pAnswerText->setPosition(m_pWordBubble->getPosition());
    // The reading sits just under the bubble, in the gap above the wheel.
    m_pRomanisedText->setString(Romaniser::isShown() ? Romaniser::getInstance()->romanise(me_Language, word) : "");
    m_pRomanisedText->setPosition(m_pWordBubble->getPosition() -
                                  engine::Vec2(0, m_pWordBubble->getBoundingBox().size.height * 0.5f + 20));
    m_pWordBubble->setScale(m_fScale);
    m_pWordBubble->setOpacity(255);
}

// Clears only what is shown; the selected letters are emptied by the callers that end a word.
void OptionGrid::resetWordLabel() {
    m_pAnswerText->setString("");
    m_pRomanisedText->setString("");
    m_pAnswerText->setColor(ComfortLook::getWordText());
    m_pWordBubble->setOpacity(0);
}

// Colours the word by its verdict and clears it after 0.3 seconds. The tag lets
// addSelectedLetter() or a newer verdict cancel that clearing. A right word outside the daily
// puzzle also gives the layer the chance to end the first tutorial.
void OptionGrid::validationAnimation(bool correct) {
    m_pAnswerText->stopActionByTag(kResetActionTag);
    m_pAnswerText->setColor(correct ? ComfortLook::getWordRight() : ComfortLook::getWordWrong());
    engine::Action* reset = engine::Sequence::create(engine::DelayTime::create(0.3f),
                                                     engine::CallFunc::create([this] { resetWordLabel(); }));
    reset->setTag(kResetActionTag);
    m_pAnswerText->runAction(reset);
    if (correct && engine::Preferences::getInstance()->getBoolForKey("TutorialStart", false) &&
        !DailyPuzzle::isPlaying()) {
        m_pLayer->checkforTutorialRemove();
    }
}

// Takes one use off a letter, not below 0, and shows the new counts. All tiles are refreshed
// because equal letters share one count: with A at 3, both A tiles change to 2. A letter not on
// the wheel changes nothing.
void OptionGrid::updateOptionGridsAndDictionary(const std::string& letter) {
    if (!m_LetterCounts.empty()) {
        auto it = m_LetterCounts.find(letter);
        if (it == m_LetterCounts.end()) return;
        if (it->second > 0) --it->second;
    }
    for (OptionLetterTile* tile : m_OptionTiles) {
        auto it = m_LetterCounts.find(tile->getLetter());
        tile->setCount(it == m_LetterCounts.end() ? 0 : it->second);
    }
    engine::logDebug("string-->%s", letter.c_str());
}

// The points themselves stay in place and only the tiles move. Each new point is looked up again
// by exact equality: if tile 0 receives the point stored third, its place becomes 2.
void OptionGrid::shuffleOptionLetters() {
    const std::vector<engine::Vec2> shuffled = ShufflingClass::getInstance()->randomShuffle(m_Positions);
    const engine::Vec2 centre = m_pWheelFrame->getPosition();
    for (size_t i = 0; i < m_OptionTiles.size() && i < shuffled.size(); ++i) {
        m_OptionTiles[i]->shuffleOptionsTile(centre, shuffled[i]);
        const auto place = std::find(m_Positions.begin(), m_Positions.end(), shuffled[i]);
        if (place != m_Positions.end()) m_TilePlaces[i] = static_cast<size_t>(place - m_Positions.begin());
    }
    refreshKeyDigits();
}

// A place is a position on the circle, counted clockwise from the top, and after a shuffle it no
// longer equals the tile's index.
OptionLetterTile* OptionGrid::getTileAtPlace(size_t place) const {
    for (size_t i = 0; i < m_OptionTiles.size() && i < m_TilePlaces.size(); ++i)
        if (m_TilePlaces[i] == place) return m_OptionTiles[i];
    return nullptr;
}

void OptionGrid::showKeyDigits() {
    if (m_bKeyDigitsShown) return;
    m_bKeyDigitsShown = true;
    refreshKeyDigits();
}

// Digits follow the places, not the letters: place 0 shows 1 and place 9 shows 0. They are renewed
// after a shuffle, but not before showKeyDigits() has been called once.
void OptionGrid::refreshKeyDigits() {
    if (!m_bKeyDigitsShown) return;
    for (size_t i = 0; i < m_OptionTiles.size() && i < m_TilePlaces.size(); ++i)
        m_OptionTiles[i]->showKeyDigit(static_cast<int>(m_TilePlaces[i] + 1) % 10);
}

bool OptionGrid::typeTile(OptionLetterTile* tile) {
    if (!selectTile(tile)) return false;
    // No finger follows, so the line to the new letter is drawn now rather than at the next move.
    if (m_iStepsSinceLine == 2) {
        addFixedLine(m_PreviousAnchor, m_Anchor);
        m_iStepsSinceLine = 1;
    }
    return true;
}

// The keyboard's way of taking a letter back. Unlike backtrack(), it draws no new loose line, as
// there is no finger to lead it to.
bool OptionGrid::removeLastLetter() {
    if (m_SelectionChain.empty()) return false;
    // The line to the last letter exists unless it was still waiting to be drawn.
    if (m_SelectionChain.size() >= 2 && m_iStepsSinceLine != 2 && !m_FixedLines.empty()) {
        m_FixedLines.back()->removeFromParent();
        m_FixedLines.pop_back();
    }
    if (!m_Highlights.empty()) {
        m_Highlights.back()->removeFromParent();
        m_Highlights.pop_back();
    }
    if (!m_SelectedLetters.empty()) m_SelectedLetters.pop_back();
    m_SelectionChain.back()->onTouchEnd();
    m_SelectionChain.pop_back();
    removeRubberBand();
    // With the last letter gone there is no word left, so cancelWord() resets the rest, including
    // the bubble and the dragging state.
    if (m_SelectionChain.empty()) {
        cancelWord();
        return true;
    }
    m_iStepsSinceLine = 1;
    m_Anchor = m_SelectionChain.back()->getLetterLabel()->getPosition();
    // Both anchors stand on the letter that is now last, so the next one is joined to it.
    m_PreviousAnchor = m_Anchor;
    refreshWordLabel();
    return true;
}

// Drops the word without sending it to the answer grid. It may be called with no word begun and
// then returns false.
bool OptionGrid::cancelWord() {
    // Read first, because the lines below clear both things it depends on.
    const bool hadWord = m_bDragging || !m_SelectionChain.empty();
    removeRubberBand();
    for (engine::Node* line : m_FixedLines)
        line->removeFromParent();
    m_FixedLines.clear();
    removeHighlights();
    for (OptionLetterTile* tile : m_SelectionChain)
        tile->onTouchEnd();
    m_SelectionChain.clear();
    m_SelectedLetters.clear();
    m_bDragging = false;
    m_iStepsSinceLine = 0;
    m_PreviousAnchor = engine::Vec2::ZERO;
    resetWordLabel();
    return hadWord;
}

// Ends a typed word the way a finger release would. The last letter's position stands in for the
// release point, so no further tile is picked up.
bool OptionGrid::submitWord() {
    if (!m_bDragging) return false;
    OnTouchEnded(m_Anchor);
    return true;
}

// Reveals the count badges the tiles already carry; a tile without them is passed over.
void OptionGrid::showCountofLetters() {
    for (OptionLetterTile* tile : m_OptionTiles) {
        if (engine::Node* badge = tile->getLetterSprite()->getChildByName("countSpr")) badge->setVisible(true);
        if (engine::Node* count = tile->getLetterSprite()->getChildByName("countLabel")) count->setVisible(true);
    }
    m_bCountsShown = true;
}
