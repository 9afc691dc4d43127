#pragma once

#include <map>
#include <string>

/// The desktop host's settings: the addresses it opens and the services it talks to. Read from a plain text file
/// of "key = value" lines ("#" starts a comment); keys the file does not set read as empty. Nothing is built in:
/// the documented defaults ship as the file "lexavo.conf" next to the program.
class DesktopSettings {
public:
    /// File name of the settings file.
    static constexpr const char* FILE_NAME = "lexavo.conf";

    DesktopSettings() = default;

    /// Returns the settings parsed from `text`; malformed lines are skipped.
    static DesktopSettings parse(const std::string& text);
    /// Returns the settings of the file at `path`: empty settings when it is missing, and with a logged warning when
    /// it is a directory, unreadable or over 64 KB.
    static DesktopSettings load(const std::string& path);

    /// Returns the value of `key`, or empty.
    std::string get(const std::string& key) const;
    /// Sets the value of `key`.
    void set(const std::string& key, const std::string& value);
    /// Returns every key and value.
    const std::map<std::string, std::string>& values() const { return m_values; }

private:
    std::map<std::string, std::string> m_values;
};
