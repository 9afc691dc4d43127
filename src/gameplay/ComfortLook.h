#pragma once

#include "engine/base/Types.h"

namespace engine {
class EventListenerCustom;
}

class GameLayer;

/// The game screen's colours and letter sizes as the comfort switches want them: the gameplay classes ask here
/// instead of writing their colours in, and `restyle` brings a screen already on show up to date.
class ComfortLook {
public:
    /// The tint of the wheel's backdrop.
    static engine::Color3B getWheelFrame();
    /// The tint of a wheel letter's tile.
    static engine::Color3B getWheelTile();
    /// The colour of a wheel letter.
    static engine::Color3B getWheelLetter();
    /// The tint of the bubble behind the word being spelled.
    static engine::Color3B getBubble();
    /// The colour of the word being spelled.
    static engine::Color3B getWordText();
    /// The colour of a word just accepted.
    static engine::Color3B getWordRight();
    /// The colour of a word just refused.
    static engine::Color3B getWordWrong();
    /// The tint of an answer-grid tile once its letter shows.
    static engine::Color3B getSolvedTile();
    /// The colour of an answer-grid letter.
    static engine::Color3B getGridLetter();

    /// Recolours and resizes what `layer` shows (wheel, word bubble, answer grid, place name) to the switches.
    static void restyle(GameLayer* layer);
    /// Restyles `layer` whenever "ComfortChanged" is sent; the caller removes the returned listener on teardown.
    static engine::EventListenerCustom* listen(GameLayer* layer);
};
