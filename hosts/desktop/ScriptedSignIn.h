#pragma once

#include "online/SignInPlugin.h"

#include "engine/base/Ref.h"
#include "engine/events/EventListenerCustom.h"

#include <string>

/// `--sign-in NAME` with the password in LEXAVO_PASSWORD: signs in as the menu's form would, runs the steps
/// after a sign-in (reward, cloud progress and its merge), and reports done once every request it caused has been
/// answered, so scripted play starts from the merged state whatever the machine's speed.
class ScriptedSignIn {
public:
    /// The environment variable that holds the password (never printed).
    static constexpr const char* kPasswordVariable = "LEXAVO_PASSWORD";

    /// A sign-in of the account `name`.
    explicit ScriptedSignIn(std::string name) : m_name(std::move(name)) {}
    ~ScriptedSignIn();

    /// Sends the name and password.
    void start();
    /// Returns true once the sign-in has ended (either way) and nothing it sent is still in flight.
    bool isDone() const;
    /// Returns true when the sign-in succeeded.
    bool isSignedIn() const { return m_outcome == SignInPlugin::Outcome::SIGNED_IN; }

private:
    void finish(SignInPlugin::Outcome outcome);

    std::string m_name;
    SignInPlugin::Outcome m_outcome = SignInPlugin::Outcome::NO_ANSWER;
    bool m_answered = false;
    bool m_profileStored = false;
    engine::WeakHandle<engine::EventListenerCustom> m_listener;
};
