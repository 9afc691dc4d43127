/*
 * Gives the runner tests a scene whose colour tells the time: a full layer starts red and an
 * action on it switches it to green. A picture's centre pixel then shows whether it was taken
 * before or after the change.
 */
#pragma once

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

/// An app whose screen is red and turns green 0.3 s after launch; it logs its lifecycle calls.
class TestApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        log.push_back("launched");
        auto* director = engine::Director::getInstance();
        // Pictures keep this 300 x 444 shape, which the window tests count on when they work out
        // expected sizes.
        director->setDesignResolutionSize(300, 444, engine::ResolutionPolicy::NoBorder);
        engine::Scene* scene = engine::Scene::create();
        auto* layer = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255));
        scene->addChild(layer);
        // The layer runs the action itself, so the plain pointer in the callback is used only
        // while the layer is there.
        layer->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::CallFunc::create([layer] {
                                                      layer->setColor(engine::Color3B(0, 255, 0));
                                                  })));
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { log.push_back("background"); }
    void applicationWillEnterForeground() override { log.push_back("foreground"); }

    // Calls are kept in order, so a test can compare the whole list and notice an extra one.
    std::vector<std::string> log;
};
