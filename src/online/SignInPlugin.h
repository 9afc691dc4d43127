#pragma once

#include <functional>
#include <string>
#include <vector>

/// Hears the sign-in plug-in's answers, on the engine's main thread.
class SignInListener {
public:
    virtual ~SignInListener() = default;
    /// A login finished; `message` says why when it failed.
    virtual void onLogin(bool ok, const std::string& message) = 0;
    /// A profile request tagged `tag` answered with `json` ({"id", "name", "picture": {"data": {"url"}}}).
    virtual void onAPI(const std::string& tag, const std::string& json) = 0;
};

/// The sign-in service behind `FacebookManager`. The base is a platform without one: it never signs in and
/// never answers. A host installs its own at start-up.
class SignInPlugin {
public:
    /// How a submitted name and password ended.
    enum class Outcome { SIGNED_IN, WRONG_CREDENTIALS, NAME_TAKEN, BAD_INPUT, SLOWED, NO_ANSWER, NO_SERVICE };
    using OutcomeHandler = std::function<void(Outcome)>;

    virtual ~SignInPlugin() = default;

    /// Sets who hears the answers (not owned; null to stop).
    void setListener(SignInListener* listener) { m_listener = listener; }
    /// Returns who hears the answers.
    SignInListener* getListener() const { return m_listener; }

    /// Starts a login asking for `permissions`; the answer comes through `onLogin`.
    virtual void login(const std::vector<std::string>& permissions) { (void)permissions; }
    /// Returns true while a session is held.
    virtual bool isLoggedIn() const { return false; }
    /// Returns true when there is a service to sign in to at all (the base has none).
    virtual bool hasService() const { return false; }
    /// Sends a profile request for `path`; the answer comes through `onAPI` with `tag`.
    virtual void api(const std::string& path, const std::string& method, const std::string& tag) {
        (void)path;
        (void)method;
        (void)tag;
    }
    /// Asks for the friends that could be invited; nothing comes back that the game reads.
    virtual void requestInvitableFriends() {}
    /// Signs in with a name and password, or first creates that account with `create`; `done` hears the outcome
    /// and, on success, the listener hears `onLogin(true)`.
    virtual void submitCredentials(const std::string& name, const std::string& password, bool create,
                                   OutcomeHandler done) {
        (void)name;
        (void)password;
        (void)create;
        if (done) done(Outcome::NO_SERVICE);
    }
    /// Asks the service to record the one first-connection reward of the account; `done(true)` exactly when it
    /// is granted now (never before, never again).
    virtual void claimFirstReward(std::function<void(bool)> done) {
        if (done) done(false);
    }
    /// Ends the session and forgets it.
    virtual void logout() {}

private:
    SignInListener* m_listener = nullptr;
};
