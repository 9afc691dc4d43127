#pragma once

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace engine::testing {

/// A fresh director running an empty scene on the virtual clock at 60 frames per second.
class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Director::destroyInstance();
        director = Director::getInstance();
        scene = Scene::create();
        director->runWithScene(scene);
    }

    void TearDown() override { Director::destroyInstance(); }

    /// Runs `count` frames of 1/60 s.
    void frames(int count) { director->stepFrames(count); }

    Director* director = nullptr;
    Scene* scene = nullptr;
};

} // namespace engine::testing
