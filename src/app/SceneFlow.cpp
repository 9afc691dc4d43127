/*
 * Plays the change from one screen to the next. changeScene looks up the kind and duration for the
 * change, wraps the next scene in the matching transition and hands it to the director. For
 * example, LevelMapToGame gives MoveInRight and 0.5 s, so the game scene arrives inside a
 * TransitionMoveInR.
 */
#include "app/SceneFlow.h"

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionMoveInL.h"
#include "engine/scene/TransitionMoveInR.h"
#include "engine/scene/TransitionSlideInL.h"
#include "engine/scene/TransitionSlideInR.h"

SceneTransition transitionFor(SceneChange change) {
    // There is no default case, so a compiler that checks enum switches can warn when a new change
    // has no entry here.
    switch (change) {
    case SceneChange::SplashToMainMenu: return {TransitionKind::SlideInLeft, 0.2f};
    case SceneChange::MainMenuToCountryPicker: return {TransitionKind::MoveInRight, 0.5f};
    case SceneChange::CountryPickerToMainMenu: return {TransitionKind::SlideInLeft, 0.4f};
    case SceneChange::CountryPickerToLevelMap: return {TransitionKind::SlideInRight, 0.4f};
    case SceneChange::LevelMapToCountryPicker: return {TransitionKind::SlideInLeft, 0.4f};
    case SceneChange::LevelMapToGame: return {TransitionKind::MoveInRight, 0.5f};
    case SceneChange::GameToLevelMapNextLevel: return {TransitionKind::MoveInLeft, 0.5f};
    case SceneChange::GameToLevelMapAfterClose: return {TransitionKind::MoveInLeft, 0.5f};
    case SceneChange::GameToLevelMapExit: return {TransitionKind::SlideInLeft, 0.5f};
    case SceneChange::MainMenuToDailyGame: return {TransitionKind::MoveInRight, 0.5f};
    case SceneChange::DailyGameToMainMenu: return {TransitionKind::SlideInLeft, 0.5f};
    }
    // Reached only by a value that is none of the enumerators; the zero duration makes the change
    // immediate.
    return {TransitionKind::SlideInLeft, 0.0f};
}

void changeScene(SceneChange change, engine::Scene* next) {
    // A screen whose creation failed arrives here as null, and the running scene then stays.
    if (!next) return;
    const SceneTransition transition = transitionFor(change);
    engine::Scene* wrapped = nullptr;
    switch (transition.kind) {
    case TransitionKind::SlideInLeft: wrapped = engine::TransitionSlideInL::create(transition.duration, next); break;
    case TransitionKind::SlideInRight: wrapped = engine::TransitionSlideInR::create(transition.duration, next); break;
    case TransitionKind::MoveInLeft: wrapped = engine::TransitionMoveInL::create(transition.duration, next); break;
    case TransitionKind::MoveInRight: wrapped = engine::TransitionMoveInR::create(transition.duration, next); break;
    }
    // Without a transition object the next scene is shown directly, so the change still happens.
    engine::Director::getInstance()->replaceScene(wrapped ? wrapped : next);
}
