/*
 * Lays out one answer row as a line of slots and fills it. The row creates its slots in the
 * constructor and releases them in the destructor. Slots fill from left to right, one at a time by
 * hints or all together by a found word.
 */
#include "gameplay/AnswerWord.h"

#include "gameplay/AnswerLetterTile.h"
#include "gameplay/GameLayer.h"
#include "gameplay/LevelManager.h"
#include "gameplay/OptionGrid.h"

#include "engine/base/Director.h"

#include <algorithm>

AnswerWord::AnswerWord(GameLayer* layer, const std::string& word, float y, int index, float scale, bool coin)
    : m_pLayer(layer), m_iIndex(index), m_strWord(word), m_bCoin(coin) {
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    const std::vector<std::string> letters = LevelManager::splitPieces(word, ',');
    const float k = float(letters.size());
    float width = 111.0f * scale;
    float slotScale = scale;
    // A word too long for the place picture (never wider than the screen) narrows only its own row.
    const float room = std::min(safe.size.width - 40, layer->getAnswerRowsBox().size.width);
    // With scale 1, room 666 and 8 letters, 888 is too wide: slots become 83.25 wide at scale
    // 0.75, while the height in m_SlotSize stays 115.
    if (k * width > room) {
        width = room / k;
        slotScale = width / 111.0f;
    }
    m_SlotSize = {width, 115.0f * scale};
    // Centre of the first slot: with the middle at 320 and four slots 100 wide, 320 - 200 + 50 =
    // 170, followed by 270, 370 and 470.
    const float firstX = safe.origin.x + safe.size.width / 2 - k * width / 2 + width / 2;
    m_RowPosition = {firstX - width / 2, y};
    for (size_t i = 0; i < letters.size(); ++i) {
        const engine::Vec2 position(firstX + float(i) * width, y);
        m_LetterTiles.push_back(new AnswerLetterTile(layer, position, letters[i], slotScale, coin));
    }
}

AnswerWord::~AnswerWord() {
    for (AnswerLetterTile* tile : m_LetterTiles)
        tile->release();
}

AnswerLetterTile* AnswerWord::GetEmptyTile() const {
    for (AnswerLetterTile* tile : m_LetterTiles)
        if (!tile->HasContain()) return tile;
    return nullptr;
}

// The last slot can speak for the row because filling goes left to right. A row without slots
// counts as complete.
bool AnswerWord::HasContain() const {
    return m_LetterTiles.empty() || m_LetterTiles.back()->HasContain();
}

void AnswerWord::fillLettersOnCorrectAns() {
    OptionGrid* wheel = m_pLayer->getOptionGrid();
    for (size_t i = 0; i < m_LetterTiles.size(); ++i) {
        AnswerLetterTile* tile = m_LetterTiles[i];
        // Letters already shown by hints are skipped, so the wheel is not told of them twice. The
        // delay still follows the slot's place in the word.
        if (tile->HasContain()) continue;
        tile->setLetterVisible(float(i) * 0.1f);
        if (wheel) wheel->updateOptionGridsAndDictionary(tile->getLetter());
    }
}

void AnswerWord::AnimateGridsonRepeat() {
    for (AnswerLetterTile* tile : m_LetterTiles)
        tile->animateGrids();
}
