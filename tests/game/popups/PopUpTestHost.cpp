/*
 * Supplies a screen that writes down what its manager asks of it and a pop-up that closes with
 * whatever result a test gives. The host owns its manager as a child, and the manager calls back
 * into the host.
 */
#include "PopUpTestHost.h"

#include "popups/PopUpManager.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

int ScriptedPopUp::alive = 0;

RecordingHost* RecordingHost::create(eScreenType type) {
    auto* host = new RecordingHost();
    host->init();
    host->screen = type;
    host->manager = PopUpManager::create(host, type);
    host->addChild(host->manager, 3);
    // The host is handed to the autorelease pool, so the caller must add it to a scene to keep it.
    host->autorelease();
    return host;
}

void RecordingHost::UpdateMenuData() {
    // The kind is read at the moment of the call, which shows whether the manager still knew it.
    calls.push_back("UpdateMenuData:" + std::to_string(static_cast<int>(manager->getPopUpType())));
}

void RecordingHost::setEnableButtons(bool enable) {
    buttonsEnabled = enable;
    calls.push_back(enable ? "enable" : "disable");
}

void RecordingHost::CreateUpdateCoinEvent() { calls.push_back("CreateUpdateCoinEvent"); }

void RecordingHost::LoadOtherPopUpWithDelay(float delay, const std::string& name) {
    calls.push_back("LoadOtherPopUpWithDelay:" + name);
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this, name] {
        // The name is resolved only after the delay, and the manager is asked before the buttons
        // are disabled, so a refused pop-up leaves the screen usable.
        const PopUpType type = PopUpManager::getPopUpTypeForName(screen, name);
        if (!manager->canLoadPopUp(type)) return;
        setEnableButtons(false);
        manager->LoadPopUp(type);
    })));
}

void RecordingHost::backBtnCallback(engine::Ref*) { calls.push_back("backBtnCallback"); }

void RecordingHost::onLevelComplete() { calls.push_back("onLevelComplete"); }

void RecordingHost::onNoFromExitPopUp() { calls.push_back("onNoFromExitPopUp"); }

void RecordingHost::UnloadPopUpAndExitGame(float, bool) { calls.push_back("UnloadPopUpAndExitGame"); }

ScriptedPopUp::ScriptedPopUp(std::function<void()> closeCallback) : PopUp(std::move(closeCallback)) { ++alive; }

ScriptedPopUp::~ScriptedPopUp() { --alive; }

void ScriptedPopUp::press(const std::string& result) { closeWithResult(result); }
