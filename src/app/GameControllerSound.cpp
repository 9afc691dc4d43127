// The sound switches and the playing of effects and music.
#include "app/GameController.h"

#include "engine/audio/AudioEngine.h"

// Plays effects and music only while their stored switches are on, and lets those switches be
// changed. Both play methods ask the matching getter first, which reads the preference again;
// turning a switch off therefore blocks later sounds but does not stop music already playing, for
// which stopSounds is needed.
void GameController::playSFX(const char* file) {
    if (!isSFXEnabled()) return;
    engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void GameController::playBGM(const char* file, bool loop) {
    if (!isBGMEnabled()) return;
    engine::AudioEngine::getInstance()->playBackgroundMusic(file, loop);
}

void GameController::stopSounds() {
    auto* audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic(false);
    audio->stopAllEffects();
}

void GameController::setSFXEnabled(bool enabled) {
    m_bSFXEnabled = enabled;
    setBoolForKey("isSFXEnable", enabled);
}

void GameController::setBGMEnabled(bool enabled) {
    m_bBGMEnabled = enabled;
    setBoolForKey("isBGMEnable", enabled);
}

bool GameController::isSFXEnabled() {
    m_bSFXEnabled = getBoolForKey("isSFXEnable", false);
    return m_bSFXEnabled;
}

// A missing entry counts as off; the member is refreshed from the store on each call.
bool GameController::isBGMEnabled() {
    m_bBGMEnabled = getBoolForKey("isBGMEnable", false);
    return m_bBGMEnabled;
}
