/*
 * Signs in without the form, using a given name and a password from the environment, and tracks
 * how it ended. start() listens for the sign-in event and submits the credentials, finish() takes
 * the outcome, and isDone() weighs it together with the HTTP client's pending requests.
 */
#include "ScriptedSignIn.h"

#include "online/FacebookManager.h"
#include "online/SignInPopUp.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/net/HttpClient.h"

#include <cstdio>
#include <cstdlib>

ScriptedSignIn::~ScriptedSignIn() {
    // The listener's lambda captures this, so it must not outlive the object.
    if (auto* listener = m_listener.get())
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

void ScriptedSignIn::start() {
    const char* password = std::getenv(kPasswordVariable);
    if (!password || !*password) {
        std::printf("\nsign-in: %s is not set\n", kPasswordVariable);
        // Counts as answered while the outcome stays NO_ANSWER, so a caller polling isDone() is
        // not left waiting and isSignedIn() is false.
        m_answered = true;
        return;
    }
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    m_listener = dispatcher->addCustomEventListener("FbLoginSuccess", [this](engine::EventCustom*) {
        m_profileStored = true;
        FacebookManager::getInstance()->onSignedIn([] {
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("UpdateCoins");
        });
    });
    FacebookManager::getInstance()->getPlugin()->submitCredentials(
        m_name, password, false, [this](SignInPlugin::Outcome outcome) { finish(outcome); });
}

void ScriptedSignIn::finish(SignInPlugin::Outcome outcome) {
    m_answered = true;
    m_outcome = outcome;
    if (outcome == SignInPlugin::Outcome::SIGNED_IN) std::printf("\nsign-in: signed in as %s\n", m_name.c_str());
    else std::printf("\nsign-in: failed (%s)\n", SignInPopUp::messageTagFor(outcome));
    std::fflush(stdout);
}

bool ScriptedSignIn::isDone() const {
    if (!m_answered) return false;
    engine::HttpClient* client = engine::HttpClient::peekInstance();
    // The steps after a sign-in may still have requests pending; with no client there are none to
    // wait for.
    return !client || client->pendingCount() == 0;
}
