/*
 * Keeps one play state for the whole process, created on first use and handed out as a plain
 * number.
 */
#include "app/GameStateManager.h"

GameStateManager* GameStateManager::m_ptrGameStateManager = nullptr;

GameStateManager* GameStateManager::getInstance() {
    if (!m_ptrGameStateManager) m_ptrGameStateManager = new GameStateManager();
    return m_ptrGameStateManager;
}

void GameStateManager::SetGameState(eGameState state) { m_eGameState = state; }

int GameStateManager::getGameState() const { return static_cast<int>(m_eGameState); }
