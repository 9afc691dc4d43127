#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <string>
#include <vector>

class AnswerWord;
class GameLayer;

/// The grid of answer rows: judges every released word, fills found words and hints, keeps the bonus words and
/// detects the end of the level.
class AnswerGrid : public engine::Ref {
public:
    /// Takes the grid centre from the layer's answers frame.
    explicit AnswerGrid(GameLayer* layer);
    ~AnswerGrid() override;

    /// Lays out one row per answer (comma form, grid order) and keeps the bonus words.
    void createAnswerGrid(const std::vector<std::string>& answers, const std::vector<std::string>& bonus);
    /// Judges the letters released on the wheel.
    void recieveLetterFromOption(const std::vector<std::string>& letters);
    /// Reveals the next hint letter; returns true when a letter was revealed.
    bool doHint();
    /// Ends the level (after 1 s) once every row is complete.
    void checkForLevelComplete();
    /// Returns true when every row is complete.
    bool didAllGridsFill() const;
    /// Returns the rows, top first.
    const std::vector<AnswerWord*>& getAnswerWordArray() const { return m_AnswerWords; }

    /// Returns the answers without commas, in grid order.
    const std::vector<std::string>& getAnswerStrings() const { return m_AnswerStrings; }
    /// Returns the bonus words without commas.
    const std::vector<std::string>& getBonusStrings() const { return m_BonusStrings; }
    /// Returns the bonus words found in this level, in finding order.
    const std::vector<std::string>& getFoundBonusWords() const { return m_FoundBonusWords; }
    /// Returns the answers found since the last wrong word.
    int getComboCount() const { return m_iComboCount; }
    /// Returns true while no wrong word of two letters or more was entered.
    bool isCleanLevel() const { return m_bCleanLevel; }
    /// Returns the coin word's row, or -1 when the level has none.
    int getCoinWordIndex() const { return m_iCoinWordIndex; }
    /// Returns the size of one slot.
    const engine::Size& getTileSize() const { return m_TileSize; }
    /// Returns the slots' scale.
    float getTileScale() const { return m_fTileScale; }

private:
    void onNewAnswer(size_t index);
    void onBonusWord(const std::string& word);
    void onWrongWord(const std::string& word, size_t letterCount);
    void flyBonusWord(const std::string& word);
    AnswerWord* nextHintRow();
    void reportGoal(const char* tag);

    GameLayer* m_pLayer = nullptr;
    std::vector<std::string> m_AnswerStrings;
    std::vector<std::string> m_BonusStrings;
    std::vector<std::string> m_FoundBonusWords;
    std::vector<AnswerWord*> m_AnswerWords;
    engine::Vec2 m_GridCentre;
    engine::Size m_TileSize;
    float m_fTileScale = 1.0f;
    int m_iComboCount = 0;
    bool m_bCleanLevel = true;
    bool m_bCoinWordEnabled = false;
    int m_iCoinWordIndex = -1;
    bool m_bLevelEndScheduled = false;
};
