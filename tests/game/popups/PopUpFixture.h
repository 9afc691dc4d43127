/*
 * Gives a pop-up test a fresh director running an empty scene, a recording bridge and a balance of
 * 100 coins. A derived fixture calls the base SetUp before its own steps and the base TearDown
 * after them. Time moves only when a test calls for it, for example through seconds.
 */
#pragma once

#include "PopUpTestHost.h"
#include "WorldTestEnv.h"

#include "../RecordingPopUp.h"
#include "../VideoAdSteps.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "platform/InterfaceManagerInstance.h"

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

/// The result names and host calls a test expects, in order.
using Calls = std::vector<std::string>;

/// Pop-ups over an empty scene, with a recording host bridge, a known balance and every close recorded.
class PopUpFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        director = engine::Director::getInstance();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        director->stepFrames(1);
        m_fScale = 1.0f;
        me_Language = "ENGLISH";
        // The balance lives both in a global and in the preferences, so the two are set to the
        // same 100.
        me_iCoinCount = 100;
        prefs()->setIntegerForKey("Coins", 100);
        resetVideoAds();
        InterfaceManagerInstance::getInstance()->setInterfaceManager(&bridge);
    }
    void TearDown() override {
        // The bridge is a member of the fixture, so the singleton must let go of it before the
        // fixture is destroyed.
        InterfaceManagerInstance::getInstance()->setInterfaceManager(nullptr);
        resetVideoAds();
        engine::Director::destroyInstance();
    }

    static engine::Preferences* prefs() { return engine::Preferences::getInstance(); }
    template <typename T> T* open() { return openRecordingPopUp<T>(scene, results); }
    void seconds(double s) { director->advanceTime(s); }

    WorldTestEnv env{true};
    RecordingBridge bridge;
    engine::Director* director = nullptr;
    engine::Scene* scene = nullptr;
    Calls results;
};
