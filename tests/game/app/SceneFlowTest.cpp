/*
 * Checks the transition chosen for each listed scene change, then plays it on a live director. The
 * expected kinds and durations stand in a table of their own, compared first with what
 * transitionFor returns and then with the transition that changeScene starts. The rows share one
 * director, so each change leaves the scene the row before it brought in. A last test covers a
 * change without a target scene.
 */
#include "AppTestEnv.h"

#include "app/SceneFlow.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionMoveInL.h"
#include "engine/scene/TransitionMoveInR.h"
#include "engine/scene/TransitionSlideInL.h"
#include "engine/scene/TransitionSlideInR.h"

#include <gtest/gtest.h>

namespace {
struct FlowCase {
    SceneChange change;
    TransitionKind kind;
    float duration;
};

// Written out by hand rather than taken from transitionFor, so altering a duration or direction
// there fails until this table agrees. A change with no row here is not tested.
const FlowCase kFlow[] = {
    {SceneChange::SplashToMainMenu, TransitionKind::SlideInLeft, 0.2f},
    {SceneChange::MainMenuToCountryPicker, TransitionKind::MoveInRight, 0.5f},
    {SceneChange::CountryPickerToMainMenu, TransitionKind::SlideInLeft, 0.4f},
    {SceneChange::CountryPickerToLevelMap, TransitionKind::SlideInRight, 0.4f},
    {SceneChange::LevelMapToCountryPicker, TransitionKind::SlideInLeft, 0.4f},
    {SceneChange::LevelMapToGame, TransitionKind::MoveInRight, 0.5f},
    {SceneChange::GameToLevelMapNextLevel, TransitionKind::MoveInLeft, 0.5f},
    {SceneChange::GameToLevelMapAfterClose, TransitionKind::MoveInLeft, 0.5f},
    {SceneChange::GameToLevelMapExit, TransitionKind::SlideInLeft, 0.5f},
};

// A null scene matches no kind, because dynamic_cast of null gives null.
bool isKind(engine::Scene* scene, TransitionKind kind) {
    switch (kind) {
    case TransitionKind::SlideInLeft: return dynamic_cast<engine::TransitionSlideInL*>(scene) != nullptr;
    case TransitionKind::SlideInRight: return dynamic_cast<engine::TransitionSlideInR*>(scene) != nullptr;
    case TransitionKind::MoveInLeft: return dynamic_cast<engine::TransitionMoveInL*>(scene) != nullptr;
    case TransitionKind::MoveInRight: return dynamic_cast<engine::TransitionMoveInR*>(scene) != nullptr;
    }
    return false;
}

TEST(SceneFlow, EveryChangePlaysItsTransitionForItsDurationThenRunsTheNewScene) {
    AppTestEnv env;
    auto* director = engine::Director::getInstance();
    // Gives the first row a running scene to leave.
    director->runWithScene(engine::Scene::create());
    director->step(1.0f / 60.0f);
    for (const FlowCase& c : kFlow) {
        const SceneTransition transition = transitionFor(c.change);
        EXPECT_EQ(transition.kind, c.kind) << static_cast<int>(c.change);
        EXPECT_FLOAT_EQ(transition.duration, c.duration) << static_cast<int>(c.change);

        engine::Scene* next = engine::Scene::create();
        changeScene(c.change, next);
        director->step(1.0f / 60.0f);
        auto* playing = dynamic_cast<engine::TransitionScene*>(director->getRunningScene());
        // While a change plays, the transition itself is the running scene. The check is fatal
        // because its duration is read below.
        ASSERT_NE(playing, nullptr) << static_cast<int>(c.change);
        EXPECT_TRUE(isKind(playing, c.kind)) << static_cast<int>(c.change);
        EXPECT_FLOAT_EQ(playing->getDuration(), c.duration);
        // The extra 0.05 s is three frames: a 0.2 s change needs 12 and gets 15, so rounding in
        // the summed frame times can't leave it unfinished.
        AppTestEnv::advance(c.duration + 0.05);
        EXPECT_EQ(director->getRunningScene(), next) << static_cast<int>(c.change);
    }
}

TEST(SceneFlow, ANullSceneChangesNothing) {
    AppTestEnv env;
    auto* director = engine::Director::getInstance();
    engine::Scene* first = engine::Scene::create();
    director->runWithScene(first);
    director->step(1.0f / 60.0f);
    changeScene(SceneChange::LevelMapToGame, nullptr);
    director->step(1.0f / 60.0f);
    // Neither a transition nor an empty scene may take over, hence the comparison with the very
    // scene that was started.
    EXPECT_EQ(director->getRunningScene(), first);
}

} // namespace
