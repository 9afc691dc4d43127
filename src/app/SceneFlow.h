#pragma once

namespace engine {
class Scene;
}

/// Every change of screen the game makes; each has its own transition and duration.
enum class SceneChange {
    SplashToMainMenu,          ///< slide in from the left, 0.2 s
    MainMenuToCountryPicker,   ///< move in from the right, 0.5 s
    CountryPickerToMainMenu,   ///< slide in from the left, 0.4 s
    CountryPickerToLevelMap,   ///< slide in from the right, 0.4 s
    LevelMapToCountryPicker,   ///< slide in from the left, 0.4 s
    LevelMapToGame,            ///< move in from the right, 0.5 s
    GameToLevelMapNextLevel,   ///< move in from the left, 0.5 s
    GameToLevelMapAfterClose,  ///< move in from the left, 0.5 s
    GameToLevelMapExit,        ///< slide in from the left, 0.5 s
    MainMenuToDailyGame,       ///< the daily puzzle: move in from the right, 0.5 s
    DailyGameToMainMenu,       ///< slide in from the left, 0.5 s
};

/// The kind of transition a scene change plays.
enum class TransitionKind { SlideInLeft, SlideInRight, MoveInLeft, MoveInRight };

/// The transition and its duration in seconds.
struct SceneTransition {
    TransitionKind kind;
    float duration;
};

/// Returns the transition that `change` plays.
SceneTransition transitionFor(SceneChange change);

/// Replaces the running scene by `next` inside the transition of `change`; does nothing when `next` is null.
void changeScene(SceneChange change, engine::Scene* next);
