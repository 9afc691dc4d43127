// The browser game: the desktop's application and settings on the page's canvas, its saves in IndexedDB and its
// requests through fetch to the server that served the page. Review options come from the page's address.
#include "LexavoApp.h"
#include "PageOptions.h"
#include "SpeechFiles.h"

#include "app/GameController.h"
#include "engine/audio/SpeechSynthesizer.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/platform/WebRunner.h"
#include "online/FacebookManager.h"
#include "online/SignInForm.h"
#include "platform/InterfaceManagerInstance.h"
#include "platform/desktop/DesktopAdPlugin.h"
#include "platform/desktop/DesktopInterfaceManager.h"
#include "platform/desktop/DesktopSaveWarning.h"
#include "platform/desktop/DesktopSettings.h"
#include "platform/desktop/PreferencesJson.h"
#include "promotion/PromotionServer.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
// The documented desktop settings travel in the asset package; the page's own origin replaces the servers.
constexpr const char* kSettingsFile = "/lexavo.conf";

std::string pageScript(const char* script) {
    const char* text = emscripten_run_script_string(script);
    return text ? text : "";
}

DesktopSettings pageSettings(const PageOptions& page) {
    DesktopSettings settings = DesktopSettings::load(kSettingsFile);
    const std::string origin = pageScript("location.origin");
    // Same origin needs no cross-origin set-up; another cloud (?cloud=) must allow this page's origin.
    settings.set("cloud_url", page.cloud.empty() ? origin : page.cloud);
    settings.set("promotion_server", origin + "/");
    settings.set("network", "online");
    return settings;
}
} // namespace

/// The preferences store as JSON, for the page's console and its tests (the desktop's --dump-prefs).
extern "C" EMSCRIPTEN_KEEPALIVE const char* lexavo_prefs_json() {
    static std::string json;
    json = dumpPreferencesJson();
    return json.c_str();
}

int main() {
    const PageOptions page = parsePageQuery(pageScript("location.search"));
    std::vector<const char*> argv;
    for (const std::string& argument : page.arguments)
        argv.push_back(argument.c_str());
    const engine::RunnerOptions options =
        engine::DesktopRunner::parseArguments(static_cast<int>(argv.size()), argv.data());
    const AppFlags flags = parseAppFlags(options.appArguments);
    const std::string error = !page.error.empty() ? page.error : !options.error.empty() ? options.error : flags.error;
    if (!error.empty()) {
        std::fprintf(stderr, "lexavo: %s\n", error.c_str());
        return 2;
    }
    // ICU finds the package's transliteration data through its documented variable.
    setenv("ICU_DATA", "/icu", 1);
    if (!page.password.empty()) setenv(ScriptedSignIn::kPasswordVariable, page.password.c_str(), 1);
    engine::WebRunner::prepare(options, page.speed);
    engine::SpeechSynthesizer::setDataFiles(speechFiles());

    // Everything below lives as long as the page: the browser runs the frames after main has returned.
    auto* host = new DesktopInterfaceManager(pageSettings(page));
    InterfaceManagerInstance::getInstance()->setInterfaceManager(host);
    PromotionServer::setBaseUrl(host->getSettings().get("promotion_server"));
    auto* ads = new DesktopAdPlugin(host->getSettings().get("no_ads") == "true");
    GameController::getInstance()->setAdPlugin(ads);
    FacebookManager::getInstance()->setPlugin(&host->getSignIn());
    host->getSignIn().setFormPresenter(&SignInForm::present);
    DesktopSaveWarning::install();
    DesktopSaveWarning::setHostStoreCheck(&engine::WebRunner::isStorageFailing);

    auto* app = new LexavoApp(flags);
    if (!engine::WebRunner::run(*app)) {
        std::fprintf(stderr, "lexavo: the game could not start on this page\n");
        return 1;
    }
    return 0;
}
