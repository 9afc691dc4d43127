#pragma once

#include "platform/InterfaceManager.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

class AppDelegate;
class MenuLayer;

/// A host that records the name of every operation the game calls, with its text arguments.
class RecordingHost : public InterfaceManager {
public:
    std::vector<std::string> calls;

    void initialize() override { calls.push_back("initialize"); }
    void getLanguageDataUserIds() override { calls.push_back("getLanguageDataUserIds"); }
    void ShowToastMessage(const std::string& text) override { calls.push_back("toast:" + text); }
    void checkForGameUpdate() override { calls.push_back("checkForGameUpdate"); }
    void PostFirebaseAnalyticsScreen(const std::string& screen) override { calls.push_back("screen:" + screen); }
    /// While `holdLanguages` is set, a language's files are "on their way": the answer waits in `languageAnswers`.
    void prepareLanguage(const std::string& language, std::function<void(bool)> done) override {
        calls.push_back("prepareLanguage:" + language);
        if (holdLanguages) languageAnswers.push_back(std::move(done));
        else done(true);
    }
    bool holdLanguages = false;
    std::vector<std::function<void(bool)>> languageAnswers;
};

/// One test's world: a fresh writable directory and preferences store, a fresh director, silent recorded audio,
/// the real asset tree and a recording host; all undone afterwards.
class AppTestEnv {
public:
    AppTestEnv();
    ~AppTestEnv();
    AppTestEnv(const AppTestEnv&) = delete;
    AppTestEnv& operator=(const AppTestEnv&) = delete;

    /// Returns every stored preference as key -> "type:text".
    static std::map<std::string, std::string> entries();
    /// Returns the audio operations recorded since the last call, as "op file" strings.
    static std::vector<std::string> takeAudioCalls();
    /// Runs frames of 1/60 s until `seconds` of virtual time have passed.
    static void advance(double seconds);

    /// Launches `app` as a player who has chosen a language, up to the main menu, and closes whatever the launch
    /// shows over it (the daily reward); returns the menu, or null when it did not appear.
    static MenuLayer* launchToMainMenu(AppDelegate& app);

    /// Returns the writable directory of the test.
    const std::filesystem::path& dataDir() const { return m_root; }

    RecordingHost host;

private:
    std::filesystem::path m_root;
};
