// The browser game: the desktop's application and settings on the page's canvas, its saves in IndexedDB and its
// requests through fetch to the server that served the page. Review options come from the page's address.
#include "LexavoApp.h"
#include "PageOptions.h"
#include "SpeechFiles.h"
#include "WebInterfaceManager.h"

#include "app/GameController.h"
#include "engine/audio/SpeechSynthesizer.h"
#include "localisation/LanguageTranslator.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/platform/WebRunner.h"
#include "engine/storage/Preferences.h"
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

/// Shows the string of `tag` in the player's language as a toast (the page's news, such as a new version).
extern "C" EMSCRIPTEN_KEEPALIVE void lexavo_toast(const char* tag) {
    if (!tag) return;
    const std::string text = LanguageTranslator::getInstance()->getTranslatorStringWithTag(tag);
    if (!text.empty()) InterfaceManagerInstance::getInstance()->getInterfaceManager()->ShowToastMessage(text);
}

namespace {
const AppFlags* startFlags = nullptr;

EM_JS(int, lexavo_has_language, (const char* language), {
    return !Module['lexavoHasLanguage'] || Module['lexavoHasLanguage'](UTF8ToString(language)) ? 1 : 0;
});

// Without its packages (no network and none kept) the page says so rather than start without its words.
EM_JS(void, lexavo_start_after_language, (const char* language), {
    Module['lexavoPrepareLanguage'](UTF8ToString(language)).then(function (ok) {
        if (ok) Module['_lexavo_start_game']();
        else if (Module['lexavoLoadFailed']) Module['lexavoLoadFailed'](new Error('no network'));
    });
});

int startGame() {
    auto* app = new LexavoApp(*startFlags);
    if (!engine::WebRunner::run(*app)) {
        std::fprintf(stderr, "lexavo: the game could not start on this page\n");
        return 1;
    }
    return 0;
}
} // namespace

/// Starts the game once the packages of its language have come.
extern "C" EMSCRIPTEN_KEEPALIVE void lexavo_start_game() {
    startGame();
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
    auto* host = new WebInterfaceManager(pageSettings(page));
    InterfaceManagerInstance::getInstance()->setInterfaceManager(host);
    PromotionServer::setBaseUrl(host->getSettings().get("promotion_server"));
    auto* ads = new DesktopAdPlugin(host->getSettings().get("no_ads") == "true");
    GameController::getInstance()->setAdPlugin(ads);
    FacebookManager::getInstance()->setPlugin(&host->getSignIn());
    host->getSignIn().setFormPresenter(&SignInForm::present);
    DesktopSaveWarning::install();
    DesktopSaveWarning::setHostStoreCheck(&engine::WebRunner::isStorageFailing);

    // Only one language's packages come before main: a language kept from another visit comes first.
    static const AppFlags kept = flags;
    startFlags = &kept;
    const std::string language =
        !flags.language.empty() ? flags.language : engine::Preferences::getInstance()->getStringForKey("Language", "");
    if (!language.empty() && !lexavo_has_language(language.c_str())) {
        lexavo_start_after_language(language.c_str());
        return 0;
    }
    return startGame();
}
