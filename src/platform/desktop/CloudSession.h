#pragma once

#include <string>

/// The signed-in account of the desktop host: user id and bearer token, kept in a file of the data directory
/// that only its owner may read (mode 0600), and beside it the device token the server gave this device at its
/// last sign-in (it lets the device sign in while strangers' guesses slow the name down; it outlives a sign-out).
/// Both tokens are secrets: they are never logged or shown.
class CloudSession {
public:
    /// File name of the session file in the writable directory.
    static constexpr const char* FILE_NAME = "cloud_session.json";
    /// File name of the device token's file, in the same directory.
    static constexpr const char* DEVICE_FILE_NAME = "cloud_device.json";

    /// A session kept in `path` (nothing is read until `load`).
    explicit CloudSession(std::string path);

    /// Reads the session file; returns true if signed in. A missing file leaves the session empty; a damaged or
    /// foreign one too, and is removed with a warning and a toast (the player is signed out).
    bool load();
    /// Keeps `userId` and `token` and writes them to the file with mode 0600; false when the file could not be
    /// written (the session then lasts for this run only) or the values are not well-formed.
    bool save(const std::string& userId, const std::string& token);
    /// Forgets the session and removes the file; the device token stays.
    void clear();
    /// Keeps the device token and writes it to its file with mode 0600; false when it is not well-formed or
    /// the file could not be written.
    bool saveDeviceToken(const std::string& token);
    /// Returns the device token, or empty (send it only in a sign-in's body).
    const std::string& getDeviceToken() const { return m_deviceToken; }

    /// Returns true when a user id and token are held.
    bool isSignedIn() const { return !m_userId.empty() && !m_token.empty(); }
    /// Returns the signed-in user id, or empty.
    const std::string& getUserId() const { return m_userId; }
    /// Returns the bearer token, or empty (send it only in the Authorization header).
    const std::string& getToken() const { return m_token; }
    /// Returns the file's path.
    const std::string& getPath() const { return m_path; }

    /// Returns true when `id` has the server's user-id form ("u" and 16 lower-case hex digits).
    static bool isUserId(const std::string& id);
    /// Returns true when `token` is 16 to 256 printable ASCII characters without spaces (safe in a header).
    static bool isToken(const std::string& token);

private:
    bool read(const std::string& text);

    std::string m_path;
    std::string m_devicePath;
    std::string m_deviceToken;
    std::string m_userId;
    std::string m_token;
};
