#pragma once

/// Whether play input reaches the letter wheel.
enum eGameState {
    GAME_STATE_PLAYING = 0,
    GAME_STATE_PAUSED = 1,
    GAME_STATE_OVER = 2,
};

/// Holds the game screen's play state; not saved.
class GameStateManager {
public:
    /// Returns the singleton, creating it on first use; it is never destroyed.
    static GameStateManager* getInstance();

    /// Sets the current play state.
    void SetGameState(eGameState state);
    /// Returns the current play state as its number.
    int getGameState() const;

    static GameStateManager* m_ptrGameStateManager;

private:
    GameStateManager() = default;

    // Paused until the game screen's wheel allows play, so nothing reads an unset value.
    eGameState m_eGameState = GAME_STATE_PAUSED;
};
