#pragma once

#include "engine/events/KeyCode.h"

#include <set>

namespace engine {
class Event;
class EventListenerKeyboard;
} // namespace engine
class GameLayer;
class OptionGrid;

/// Keyboard play on the letter wheel: letter keys (English) and digit keys (every language, by wheel position)
/// pick tiles, Enter submits, Backspace takes back a letter, Escape drops the word and Space shuffles. Every
/// key goes through the same wheel calls as a drag, so the answer grid judges typed words as dragged ones.
class WheelKeyboard {
public:
    /// Listens to keys ahead of the screen's other listeners, for the wheel of `layer`.
    WheelKeyboard(GameLayer* layer, OptionGrid* wheel);
    ~WheelKeyboard();
    WheelKeyboard(const WheelKeyboard&) = delete;
    WheelKeyboard& operator=(const WheelKeyboard&) = delete;

    /// Handles one key press; returns true when the wheel used it (its release is then used too).
    bool keyPressed(engine::KeyCode code);

private:
    bool pickLetter(char letter);
    bool pickPlace(int digit);
    bool shuffle();

    GameLayer* m_pLayer = nullptr;
    OptionGrid* m_pWheel = nullptr;
    engine::EventListenerKeyboard* m_pListener = nullptr;
    // Keys whose press the wheel used: their release must not reach the screen's back-key handler either.
    std::set<engine::KeyCode> m_UsedKeys;
};
