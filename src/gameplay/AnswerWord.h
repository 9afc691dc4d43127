#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <string>
#include <vector>

class AnswerLetterTile;
class GameLayer;

/// One answer row of the grid: a slot per letter, centred on the safe area.
class AnswerWord : public engine::Ref {
public:
    /// Lays out the slots of `word` (comma form) on row `index` at height `y`.
    AnswerWord(GameLayer* layer, const std::string& word, float y, int index, float scale, bool coin);
    ~AnswerWord() override;

    /// Returns the first slot (left to right) without its letter, or null.
    AnswerLetterTile* GetEmptyTile() const;
    /// Returns true when the row is complete (its last slot is filled).
    bool HasContain() const;
    /// Shows every missing letter of the found word, one after another.
    void fillLettersOnCorrectAns();
    /// Shakes every slot (the word was found again).
    void AnimateGridsonRepeat();
    /// Returns the word in comma form.
    const std::string& getAnsWordString() const { return m_strWord; }
    /// Returns the slots left to right.
    const std::vector<AnswerLetterTile*>& getLetterTiles() const { return m_LetterTiles; }
    /// Returns true on the coin word.
    bool isCoinWord() const { return m_bCoin; }
    /// Sets the hint flag (found, or hinted in this hint cycle).
    void setHintFlag(bool flag) { m_bHint = flag; }
    /// Returns the hint flag.
    bool getHintFlag() const { return m_bHint; }
    /// Returns the width of one slot of this row.
    float getSlotWidth() const { return m_SlotSize.width; }
    /// Returns the row index.
    int getIndex() const { return m_iIndex; }

private:
    GameLayer* m_pLayer = nullptr;
    engine::Vec2 m_RowPosition;
    int m_iIndex = 0;
    std::string m_strWord;
    std::vector<AnswerLetterTile*> m_LetterTiles;
    engine::Size m_SlotSize;
    bool m_bCoin = false;
    bool m_bHint = false;
};
