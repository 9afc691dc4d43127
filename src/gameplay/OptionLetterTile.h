#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <string>

namespace engine {
class Label;
class Sprite;
} // namespace engine
class GameLayer;

/// One letter of the wheel: its tile picture, its letter and its count badge, all added to the game layer.
class OptionLetterTile : public engine::Ref {
public:
    /// The share of the tile picture's width a letter may take (the disc fills about three quarters of it).
    static constexpr float kLetterRoom = 0.56f;

    /// Builds the tile at `position` on `layer` showing `letter`, with `count` on its (hidden) badge.
    OptionLetterTile(GameLayer* layer, const engine::Vec2& position, const std::string& letter, int count, float scale);
    ~OptionLetterTile() override;

    /// Reports the letter to the wheel's word being formed (only while playing).
    void EnterTheKey();
    /// Moves the tile through `centre` to `position` (the shuffle).
    void shuffleOptionsTile(const engine::Vec2& centre, const engine::Vec2& position);
    /// Returns the letter label.
    engine::Label* getLetterLabel() const { return m_pLetterLabel.get(); }
    /// Returns the tile picture.
    engine::Sprite* getLetterSprite() const { return m_pTileSprite.get(); }
    /// Marks the tile selected.
    void onTouch();
    /// Clears the selected mark.
    void onTouchEnd();
    /// Returns true while selected in the current drag.
    bool isSelected() const { return m_bSelected; }
    /// Locks the tile (a locked tile is never selected by a drag).
    void setLocked(bool locked) { m_bLocked = locked; }
    /// Returns true when locked.
    bool isLocked() const { return m_bLocked; }
    /// Returns the letter.
    const std::string& getLetter() const { return m_strLetter; }
    /// Shows `count` on the badge.
    void setCount(int count);
    /// Shows `digit` in the tile's corner as the key that picks it.
    void showKeyDigit(int digit);
    /// Returns the key digit label, or null before one was shown.
    engine::Label* getKeyDigitLabel() const { return m_pDigitLabel.get(); }
    /// Returns the count on the badge.
    int getCount() const { return m_iCount; }

private:
    GameLayer* m_pLayer = nullptr;
    std::string m_strLetter;
    int m_iCount = 0;
    engine::RefPtr<engine::Sprite> m_pTileSprite;
    engine::RefPtr<engine::Label> m_pLetterLabel;
    engine::RefPtr<engine::Label> m_pCountLabel;
    engine::RefPtr<engine::Label> m_pDigitLabel;
    void popTo(float factor);

    float m_fScale = 1.0f;
    bool m_bSelected = false;
    bool m_bLocked = false;
};
