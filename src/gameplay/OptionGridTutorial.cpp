// The wheel's side of the first-level tutorial: the taught word's tiles above the dimming, the hand that shows
// the drag, and the step that follows a correct word.
#include "gameplay/OptionGrid.h"

#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/AnswerWord.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GameNodes.h"
#include "gameplay/HudLayer.h"
#include "gameplay/LevelManager.h"
#include "gameplay/OptionLetterTile.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

namespace {
// Above the play field's tutorial dimming (GameLayer's tutorial node): lines, then tiles, letters, the hand.
constexpr int kRaisedLineZOrder = 6;
constexpr int kRaisedTileZOrder = 7;
constexpr int kRaisedLetterZOrder = 8;
constexpr int kHandZOrder = 9;
// Where the tiles sit when no tutorial runs (OptionLetterTile's own order).
constexpr int kTileZOrder = 3;
constexpr int kLetterZOrder = 4;
constexpr int kNormalLineZOrder = 1;
constexpr float kGlideTime = 1.5f;
// The fingertip of "hand.png", from the picture's centre, in picture units.
const engine::Vec2 kFingertip(-7.0f, 75.0f);

engine::Preferences* prefs() {
    return engine::Preferences::getInstance();
}

std::vector<std::string> lettersOf(const std::string& commaWord) {
    std::vector<std::string> letters;
    size_t start = 0;
    while (start <= commaWord.size()) {
        const size_t comma = commaWord.find(',', start);
        const size_t end = comma == std::string::npos ? commaWord.size() : comma;
        if (end > start) letters.push_back(commaWord.substr(start, end - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return letters;
}

engine::Vec2 handAt(const engine::Vec2& letter, float scale) {
    // The fingertip rests just below and right of the letter's centre, so the letter stays readable.
    return {letter.x - kFingertip.x * scale + 12.0f, letter.y - kFingertip.y * scale - 12.0f};
}

std::string joined(const std::vector<std::string>& letters) {
    std::string word;
    for (const std::string& letter : letters)
        word += letter;
    return word;
}
} // namespace

std::vector<OptionLetterTile*> OptionGrid::tilesOfWord(const std::vector<std::string>& letters) const {
    // One tile per letter, each tile once, so a word with a repeated letter walks over two tiles.
    std::vector<OptionLetterTile*> tiles;
    std::vector<bool> used(m_OptionTiles.size(), false);
    for (const std::string& letter : letters) {
        for (size_t i = 0; i < m_OptionTiles.size(); ++i) {
            if (used[i] || m_OptionTiles[i]->getLetter() != letter) continue;
            used[i] = true;
            tiles.push_back(m_OptionTiles[i]);
            break;
        }
    }
    return tiles;
}

void OptionGrid::setLocalZorderForTutorial() {
    LevelManager* level = m_pLayer->getLevelManager();
    const std::vector<std::string>& words = level ? level->getWordsArray() : std::vector<std::string>();
    const int index = prefs()->getIntegerForKey("firstTutNum", 0);
    if (index < 0 || size_t(index) >= words.size()) return;
    const std::vector<std::string> letters = lettersOf(words[size_t(index)]);
    if (engine::Label* text = m_pLayer->getwordslbl())
        text->setString(engine::formatString("%s '%s' ", text->getString().c_str(), joined(letters).c_str()));

    const std::vector<OptionLetterTile*> wordTiles = tilesOfWord(letters);
    for (OptionLetterTile* tile : m_OptionTiles) {
        // Letters are whole syllables in some scripts: a tile belongs to the word by its whole letter.
        const bool inWord = std::find(letters.begin(), letters.end(), tile->getLetter()) != letters.end();
        tile->getLetterSprite()->setLocalZOrder(inWord ? kRaisedTileZOrder : kTileZOrder);
        tile->getLetterLabel()->setLocalZOrder(inWord ? kRaisedLetterZOrder : kLetterZOrder);
        tile->setLocked(!inWord);
    }
    m_iLineZOrder = kRaisedLineZOrder;
    if (wordTiles.size() < 2) return;
    std::vector<engine::Vec2> points;
    for (OptionLetterTile* tile : wordTiles)
        points.push_back(tile->getLetterSprite()->getPosition());
    if (index == 0) addHandAnimation(points[0], points[1]);
    else addWordHandAnimation(points);
}

void OptionGrid::addConnector(const engine::Vec2& from, const engine::Vec2& to, float scaleX, float scaleY) {
    engine::Sprite* line = createGameSprite("dotted-line.png", {220.0f, 24.0f});
    const engine::Vec2 delta = to - from;
    const float width = line->getContentSize().width;
    // Stretched to join the two letters' centres, whatever the wheel's size.
    if (width > 0) scaleX = std::max(scaleX, std::hypot(delta.x, delta.y) / width);
    line->setScale(scaleX, scaleY);
    line->setRotation(-std::atan2(delta.y, delta.x) * 180.0f / float(M_PI));
    line->setPosition((from.x + to.x) / 2, (from.y + to.y) / 2);
    m_pLayer->addChild(line, kRaisedLineZOrder);
    m_TutorialLines.push_back(line);
}


void OptionGrid::addHandAnimation(const engine::Vec2& from, const engine::Vec2& to) {
    removeHandAnim();
    const float scale = std::max(0.3f, m_fScale - 0.2f);
    addConnector(from, to, m_fScale - 0.3f, m_fScale);
    m_pHand = createGameSprite("hand.png", {150.0f, 160.0f});
    m_pHand->setScale(scale);
    const engine::Vec2 start = handAt(from, scale);
    m_pHand->setPosition(start);
    m_pLayer->addChild(m_pHand, kHandZOrder);
    m_pHand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveTo::create(kGlideTime, handAt(to, scale)), engine::FadeOut::create(0.3f),
        engine::CallFunc::create([this, start] { setHandPosition(start); }))));
}

void OptionGrid::addWordHandAnimation(const std::vector<engine::Vec2>& points) {
    removeHandAnim();
    for (size_t i = 0; i + 1 < points.size(); ++i)
        addConnector(points[i], points[i + 1], m_fScale - 0.3f, m_fScale);
    const float scale = 0.5f;
    m_pHand = createGameSprite("hand.png", {150.0f, 160.0f});
    m_pHand->setScale(scale);
    const engine::Vec2 start = handAt(points[0], scale);
    m_pHand->setPosition(start);
    m_pLayer->addChild(m_pHand, kHandZOrder);
    std::vector<engine::Action*> glide;
    for (size_t i = 1; i < points.size(); ++i)
        glide.push_back(engine::MoveTo::create(kGlideTime, handAt(points[i], scale)));
    glide.push_back(engine::FadeOut::create(0.5f));
    glide.push_back(engine::CallFunc::create([this] { fadeoutLines(); }));
    glide.push_back(engine::DelayTime::create(0.4f));
    glide.push_back(engine::CallFunc::create([this, start] { setHandPosition(start); }));
    m_pHand->runAction(engine::RepeatForever::create(engine::Sequence::create(glide)));
}

void OptionGrid::setHandPosition(const engine::Vec2& start) {
    if (!m_pHand) return;
    m_pHand->setPosition(start);
    m_pHand->setOpacity(255);
    for (engine::Sprite* line : m_TutorialLines) {
        line->setOpacity(0);
        line->runAction(engine::FadeIn::create(0.1f));
    }
}

void OptionGrid::fadeoutLines() {
    for (engine::Sprite* line : m_TutorialLines)
        line->runAction(engine::FadeOut::create(0.1f));
}

void OptionGrid::removeHandAnim() {
    if (HudLayer* hud = m_pLayer->getHudLayer()) hud->setBackKeyBlocked(false);
    if (m_pHand) {
        m_pHand->removeFromParent();
        m_pHand = nullptr;
    }
    for (engine::Sprite* line : m_TutorialLines)
        line->removeFromParent();
    m_TutorialLines.clear();
}

void OptionGrid::restoreTilesAfterTutorial() {
    // Every tile comes back, whichever word the step taught: a tile left locked could never be used again.
    for (OptionLetterTile* tile : m_OptionTiles) {
        tile->getLetterSprite()->setLocalZOrder(kTileZOrder);
        tile->getLetterLabel()->setLocalZOrder(kLetterZOrder);
        tile->setLocked(false);
    }
    m_iLineZOrder = kNormalLineZOrder;
}

int OptionGrid::nextTutorialWord() const {
    // The last answer still open: one already found (say, during the pause between the steps) cannot be taught.
    AnswerGrid* grid = m_pLayer->getAnswerGrid();
    if (!grid) return -1;
    const std::vector<AnswerWord*>& rows = grid->getAnswerWordArray();
    LevelManager* level = m_pLayer->getLevelManager();
    const std::vector<std::string>& words = level ? level->getWordsArray() : std::vector<std::string>();
    for (int i = int(words.size()) - 1; i >= 1; --i) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](AnswerWord* w) {
            return w->getAnsWordString() == words[size_t(i)];
        });
        if (row != rows.end() && !(*row)->HasContain()) return i;
    }
    return -1;
}

void OptionGrid::checkforTutorialRemove() {
    m_pLayer->removeTutorial();
    removeHandAnim();
    restoreTilesAfterTutorial();
    const int next = prefs()->getIntegerForKey("firstTutNum", 0) == 0 ? nextTutorialWord() : -1;
    if (next < 0) {
        prefs()->setBoolForKey("TutorialStart", false);
        prefs()->setBoolForKey("TutorialHint", true);
        return;
    }
    prefs()->setIntegerForKey("firstTutNum", next);
    // Held still until step 2 shows, so the pause cannot be used to find the word it will teach.
    GameStateManager::getInstance()->SetGameState(GAME_STATE_PAUSED);
    if (HudLayer* hud = m_pLayer->getHudLayer()) {
        hud->setEnableButtons(false);
        hud->setBackKeyBlocked(true);
    }
    m_pWheelFrame->runAction(engine::Sequence::create(engine::DelayTime::create(0.7f),
                                                      engine::CallFunc::create([this] { addThreelettersTutorial(); })));
}

void OptionGrid::addThreelettersTutorial() {
    m_pLayer->checkforFirstLevelTutorial();
    if (HudLayer* hud = m_pLayer->getHudLayer()) {
        hud->setEnableButtons(false);
        hud->setBackKeyBlocked(true);
    }
}
