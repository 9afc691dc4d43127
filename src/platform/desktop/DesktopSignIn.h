#pragma once

#include "online/SignInPlugin.h"

#include <functional>

class CloudClient;

/// The desktop's sign-in plug-in: a Lexavo account on the cloud server. A login opens the host's sign-in form
/// (name and password, or a new account); the profile request reads the account; the first-connection reward
/// and the sign-out go to the server as well.
class DesktopSignIn : public SignInPlugin {
public:
    /// Opens the sign-in form; returns false when it cannot be shown now.
    using FormPresenter = std::function<bool()>;

    /// A plug-in over `client` (not owned; it must outlive the plug-in).
    explicit DesktopSignIn(CloudClient& client) : m_client(client) {}

    /// Sets how the sign-in form is opened.
    void setFormPresenter(FormPresenter presenter) { m_presentForm = std::move(presenter); }

    void login(const std::vector<std::string>& permissions) override;
    bool isLoggedIn() const override;
    /// True when a cloud server is set.
    bool hasService() const override;
    void api(const std::string& path, const std::string& method, const std::string& tag) override;
    void submitCredentials(const std::string& name, const std::string& password, bool create,
                           OutcomeHandler done) override;
    void claimFirstReward(std::function<void(bool)> done) override;
    void logout() override;

    /// Returns the outcome that an answer of the session or account call means.
    static Outcome outcomeOfStatus(long status);

private:
    CloudClient& m_client;
    FormPresenter m_presentForm;
};
