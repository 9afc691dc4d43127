#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Label;
class Node;
class Sprite;
} // namespace engine
class GameLayer;
class OptionLetterTile;
class WheelKeyboard;

/// The letter wheel: lays the level's letters on a circle, follows one finger across them, draws the joining
/// lines and the word being formed, and on release hands the letters to the answer grid.
class OptionGrid : public engine::Ref {
public:
    /// Builds the wheel frame, the word bubble and the word label on `layer`.
    explicit OptionGrid(GameLayer* layer);
    ~OptionGrid() override;

    /// Computes the positions of `count` letters on the circle and the tile scale.
    void createPositionsForLetters(int count);
    /// Makes one tile per letter with its use count and allows play.
    void createOptionLetterTiles(const std::vector<std::string>& letters, const std::map<std::string, int>& counts);

    /// A touch began at `point` (layer space): highlights only.
    void onTouchBeganOptionGrid(const engine::Vec2& point);
    /// The touch moved to `point`: selects, backtracks and draws lines.
    void onTouchMoveOptionGrid(const engine::Vec2& point);
    /// The touch ended: hands the selected letters to the answer grid.
    void OnTouchEnded(const engine::Vec2& point);

    /// Flashes the word label gold (`correct`) or red, then clears it after 0.3 s.
    void validationAnimation(bool correct);
    /// One grid slot showing `letter` was filled: counts down that letter and refreshes every badge.
    void updateOptionGridsAndDictionary(const std::string& letter);
    /// Sends every tile through the centre to a shuffled position.
    void shuffleOptionLetters();
    /// Reveals every tile's count badge.
    void showCountofLetters();
    /// Adds `letter` to the word being formed and shows it in the bubble (a tile's EnterTheKey).
    void addSelectedLetter(const std::string& letter);

    /// Selects `tile` as a finger entering it would; returns false when it is selected or locked already.
    bool selectTile(OptionLetterTile* tile);
    /// Selects `tile` from the keyboard: as a finger would, with its joining line drawn at once.
    bool typeTile(OptionLetterTile* tile);
    /// Takes back the last selected letter, the first one too; returns false when none was selected.
    bool removeLastLetter();
    /// Drops the word being formed without judging it; returns false when there was none.
    bool cancelWord();
    /// Hands the word being formed to the answer grid, as a release does; returns false when there was none.
    bool submitWord();
    /// Returns the tile standing at wheel position `place` (0 at the top, then clockwise), or null.
    OptionLetterTile* getTileAtPlace(size_t place) const;
    /// Shows each tile's key digit (its wheel position from 1) from now on.
    void showKeyDigits();

    /// Returns the tiles in letter order.
    const std::vector<OptionLetterTile*>& getOptionTileArray() const { return m_OptionTiles; }
    /// Returns the word label above the wheel.
    engine::Label* getAnswerText() const { return m_pAnswerText; }
    /// Returns the romanised reading under the word label (empty unless the player asked for it).
    engine::Label* getRomanisedText() const { return m_pRomanisedText; }
    /// Returns the word bubble.
    engine::Sprite* getWordBubble() const { return m_pWordBubble; }
    /// Returns the wheel's backdrop.
    engine::Sprite* getWheelFrame() const { return m_pWheelFrame; }
    /// Returns the wheel positions in layout order.
    const std::vector<engine::Vec2>& getPositions() const { return m_Positions; }
    /// Returns the wheel's centre.
    engine::Vec2 getWheelCentre() const;
    /// Returns the scale of every tile.
    float getTileScale() const { return m_fTileScale; }
    /// Returns the letters selected in the current drag.
    const std::vector<std::string>& getSelectedLetters() const { return m_SelectedLetters; }
    /// Returns the word formed at the last release.
    const std::string& getFormedWord() const { return m_strFormedWord; }
    /// Returns the level's letters joined with "_".
    const std::string& getLevelLetters() const { return m_strLevelLetters; }
    /// Returns the remaining use count of every wheel letter.
    const std::map<std::string, int>& getLetterCounts() const { return m_LetterCounts; }
    /// Returns the number of fixed lines drawn in the current drag.
    size_t getFixedLineCount() const { return m_FixedLines.size(); }
    /// Returns the line from the last letter to the finger, or null.
    engine::Node* getRubberBand() const { return m_pRubberBand; }
    /// Returns the number of highlight sprites of the current gesture.
    size_t getHighlightCount() const { return m_Highlights.size(); }
    /// Returns true once a letter has been selected in the current gesture.
    bool isDragging() const { return m_bDragging; }
    /// Returns true while no touch is in progress.
    bool isIdle() const { return m_bIdle; }
    /// Returns true once the count badges have been revealed.
    bool areCountsShown() const { return m_bCountsShown; }

    // --- First-level tutorial (OptionGridTutorial.cpp) ------------------------------------------------------

    /// Raises the tiles of the tutorial's word above the dimming, locks the others and names the word in the text.
    void setLocalZorderForTutorial();
    /// Step 1: a hand glides from `from` to `to` over one connector, for ever.
    void addHandAnimation(const engine::Vec2& from, const engine::Vec2& to);
    /// Puts the hand back at `start`, opaque, and fades the connectors in.
    void setHandPosition(const engine::Vec2& start);
    /// Fades the connectors out.
    void fadeoutLines();
    /// Removes the hand and every connector; frees the HUD's back key.
    void removeHandAnim();
    /// A correct word during the first-level tutorial: ends the step, then starts the next one or finishes.
    void checkforTutorialRemove();
    /// Starts step 2 (the hand across a whole word).
    void addThreelettersTutorial();
    /// Returns the tutorial hand, null when none.
    engine::Sprite* getTutorialHand() const { return m_pHand; }
    /// Returns the number of tutorial connectors on show.
    size_t getTutorialConnectorCount() const { return m_TutorialLines.size(); }

private:
    void refreshKeyDigits();
    void visitPoint(const engine::Vec2& point);
    void visitCrossedTiles(const engine::Vec2& from, const engine::Vec2& to);
    void followTrailTo(const engine::Vec2& point);
    void addHighlight(const engine::Vec2& at);
    void removeHighlights();
    void drawRubberBand(const engine::Vec2& to);
    void removeRubberBand();
    void addFixedLine(const engine::Vec2& from, const engine::Vec2& to);
    void refreshWordLabel();
    void resetWordLabel();
    void backtrack(OptionLetterTile* previous);
    std::vector<OptionLetterTile*> tilesOfWord(const std::vector<std::string>& letters) const;
    void addConnector(const engine::Vec2& from, const engine::Vec2& to, float scaleX, float scaleY);
    void addWordHandAnimation(const std::vector<engine::Vec2>& points);
    void restoreTilesAfterTutorial();
    int nextTutorialWord() const;

    GameLayer* m_pLayer = nullptr;
    engine::Rect m_safeArea;
    std::vector<engine::Vec2> m_Positions;
    std::vector<OptionLetterTile*> m_OptionTiles;
    std::vector<OptionLetterTile*> m_SelectionChain;
    // The wheel position each tile stands at (or moves to, during a shuffle), by tile index.
    std::vector<size_t> m_TilePlaces;
    bool m_bKeyDigitsShown = false;
    engine::Node* m_pRubberBand = nullptr;
    std::vector<engine::Node*> m_FixedLines;
    int m_iStepsSinceLine = 0;
    engine::Vec2 m_Anchor;
    engine::Vec2 m_DragPoint;
    engine::Vec2 m_PreviousAnchor;
    // The last point of the gesture seen so far, and whether the press point still waits for the first move.
    engine::Vec2 m_TrailPoint;
    bool m_bHasTrail = false;
    bool m_bPressPending = false;
    bool m_bDragging = false;
    bool m_bIdle = true;
    std::map<std::string, int> m_LetterCounts;
    bool m_bCountsShown = false;
    std::vector<engine::Sprite*> m_Highlights;
    float wordBubbleY() const;

    float m_fTileScale = 0.9f;
    float m_fRadius = 130.0f;
    // Lines and glows lie under the tiles (z 3) so they never cross a letter.
    int m_iLineZOrder = 1;
    std::vector<std::string> m_SelectedLetters;
    std::string m_strFormedWord;
    std::string m_strLevelLetters;
    engine::Color4F m_LineColor{45 / 255.0f, 183 / 255.0f, 210 / 255.0f, 1.0f};
    engine::Sprite* m_pWheelFrame = nullptr;
    engine::Sprite* m_pWordBubble = nullptr;
    engine::Label* m_pAnswerText = nullptr;
    engine::Label* m_pRomanisedText = nullptr;
    engine::Sprite* m_pHand = nullptr;
    std::vector<engine::Sprite*> m_TutorialLines;
    std::unique_ptr<WheelKeyboard> m_pKeyboard;
};
