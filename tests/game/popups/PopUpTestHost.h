#pragma once

#include "platform/InterfaceManager.h"
#include "popups/PopUp.h"
#include "popups/PopUpHost.h"
#include "popups/PopUpTypes.h"

#include "engine/scene/Layer.h"

#include <string>
#include <vector>

class PopUpManager;

/// A screen layer that records what its pop-up manager asks of it and opens pop-ups by name like the screens.
class RecordingHost : public engine::Layer, public PopUpHost {
public:
    static RecordingHost* create(eScreenType type);

    void UpdateMenuData() override;
    void setEnableButtons(bool enable) override;
    void CreateUpdateCoinEvent() override;
    void LoadOtherPopUpWithDelay(float delay, const std::string& name) override;
    void backBtnCallback(engine::Ref* sender) override;
    void onLevelComplete() override;
    void onNoFromExitPopUp() override;
    void UnloadPopUpAndExitGame(float delay, bool animate) override;

    PopUpManager* manager = nullptr;
    eScreenType screen = SCREEN_MENU;
    bool buttonsEnabled = true;
    std::vector<std::string> calls;
};

/// A pop-up whose buttons leave the result name they are given.
class ScriptedPopUp : public PopUp {
public:
    explicit ScriptedPopUp(std::function<void()> closeCallback);
    ~ScriptedPopUp() override;

    /// Leaves `result` and calls the close callback, as a button of the pop-up would.
    void press(const std::string& result);

    static int alive;
};

/// A host bridge that records the calls the pop-ups make.
class RecordingBridge : public InterfaceManager {
public:
    void OpenInStore() override { calls.push_back("OpenInStore"); }
    void ShareGame() override { calls.push_back("ShareGame"); }
    void gameFeedBack() override { calls.push_back("gameFeedBack"); }
    void ShowToastMessage(const std::string& text) override { calls.push_back("toast:" + text); }
    void PostFirebaseAnalyticsEvent(const std::string& event, const std::string& key1, const std::string& value1,
                                    const std::string& key2, const std::string& value2) override {
        calls.push_back("event:" + event + "," + key1 + "=" + value1 + "," + key2 + "=" + value2);
    }
    bool isNetworkAvailable() override { return network; }

    std::vector<std::string> calls;
    bool network = true;
};
