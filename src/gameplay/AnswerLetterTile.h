#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine
class GameLayer;

/// One slot of an answer row: its box, its hidden letter and, on the coin word, a turning coin.
class AnswerLetterTile : public engine::Ref {
public:
    /// Builds the slot at `position` on `layer` for `letter`.
    AnswerLetterTile(GameLayer* layer, const engine::Vec2& position, const std::string& letter, float scale, bool coin);
    ~AnswerLetterTile() override;

    /// Returns true once the slot shows its letter.
    bool HasContain() const { return m_bFilled; }
    /// Shows the letter of a found word after `delay` seconds, with a star burst.
    void setLetterVisible(float delay);
    /// Shows the letter for a hint after `delay` seconds.
    void onHintLetterVisible(float delay);
    /// Shakes the slot (a repeated answer).
    void animateGrids();
    /// Flies this coin slot's coin to the counter from `point`.
    void CoinAnimation(const engine::Vec2& point);

    /// Returns the slot's letter.
    const std::string& getLetter() const { return m_strLetter; }
    /// Returns true on the coin word.
    bool isCoinTile() const { return m_bCoin; }
    /// Returns the box picture.
    engine::Sprite* getTileSprite() const { return m_pTileSprite.get(); }
    /// Returns the letter label.
    engine::Label* getLetterLabel() const { return m_pLetterLabel.get(); }
    /// Returns the coin picture, or null on ordinary slots.
    engine::Sprite* getCoinSprite() const { return m_pCoinSprite.get(); }

private:
    void reveal(float delay, bool burst);

    GameLayer* m_pLayer = nullptr;
    engine::Vec2 m_Position;
    std::string m_strLetter;
    bool m_bFilled = false;
    bool m_bCoin = false;
    engine::RefPtr<engine::Sprite> m_pTileSprite;
    engine::RefPtr<engine::Label> m_pLetterLabel;
    engine::RefPtr<engine::Sprite> m_pCoinSprite;
};
