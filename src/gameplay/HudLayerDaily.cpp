// The HUD's end of a daily puzzle: the day's solve, its result for the day's leaderboard, and the way back.
#include "gameplay/HudLayer.h"

#include "app/GameController.h"
#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "app/MainMenuScene.h"
#include "app/SceneFlow.h"
#include "gameplay/AnswerGrid.h"
#include "gameplay/GameLayer.h"
#include "gameplay/GoalReports.h"
#include "goals/DailyCompletePopUp.h"
#include "goals/DailyProgress.h"
#include "goals/DailyPuzzle.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "popups/PopUpManager.h"

#include "engine/audio/AudioEngine.h"

// Ends a daily puzzle in two steps, reached from the daily branches of the level-end and exit
// methods. The solve is recorded first, because its result fills the day-complete pop-up and its
// paid flag decides whether the day's result is posted. Leaving later ends the daily play and
// changes to the main menu.
void HudLayer::onDailyPuzzleSolved() {
    GameController* game = GameController::getInstance();
    game->playSFX("Sound/sfx_level_complete.mp3");
    const DailyDate date = DailyPuzzle::getPlayingDate();
    const std::string& language = DailyPuzzle::getPlayingLanguage();
    const DailyProgress::Solve solve = DailyProgress::recordSolve(language, date);
    DailyCompletePopUp::setSolve(date, solve);
    // Without a play field or grid the bonus count is 0, so the result can still be posted.
    const int bonus = m_pGameLayer && m_pGameLayer->getAnswerGrid()
                          ? static_cast<int>(m_pGameLayer->getAnswerGrid()->getFoundBonusWords().size())
                          : 0;
    // Only a first solve counts for the day's leaderboard; offline or signed out nothing answers.
    if (solve.paid)
        InterfaceManagerInstance::getInstance()->getInterfaceManager()->postDailyResult(
            date.iso(), language, DailyPuzzle::getSecondsTaken(), bonus,
            [](int place) { DailyCompletePopUp::setPlace(place); });
    saveGoalFiles();
    GameStateManager::getInstance()->SetGameState(GAME_STATE_OVER);
    // Buttons go off at once, so a tap cannot open something else in the 0.5 s before the pop-up.
    setEnableButtons(false);
    scheduleOnce(
        [this](float) {
            if (m_pPopUpManager) m_pPopUpManager->LoadPopUp(POPUP_DAILY_COMPLETE);
        },
        0.5f, "levelCompletePopUp");
}

void HudLayer::leaveDailyPuzzle() {
    if (GameController::getInstance()->isBGMEnabled()) engine::AudioEngine::getInstance()->stopBackgroundMusic(false);
    // DailyPuzzle::isPlaying() steers the level-end and exit branches, so the daily play ends
    // before the scene changes.
    DailyPuzzle::endPlay();
    changeScene(SceneChange::DailyGameToMainMenu, MainMenuScene::create());
}
