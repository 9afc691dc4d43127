#pragma once

#include <map>
#include <string>
#include <vector>

/// The desktop host's settings: the addresses it opens and the services it talks to. Read from a plain text file
/// of "key = value" lines ("#" starts a comment); keys the file does not set read as empty. Nothing is built in:
/// the documented defaults ship as the file "lexavo.conf" next to the program. Every value is checked: a line
/// that is no setting, an unknown key or a value the key cannot take is dropped and named in `problems`.
class DesktopSettings {
public:
    /// File name of the settings file.
    static constexpr const char* FILE_NAME = "lexavo.conf";

    DesktopSettings() = default;

    /// Returns the settings parsed from `text`; malformed lines and bad values are skipped and noted.
    static DesktopSettings parse(const std::string& text);
    /// Returns the settings of the file at `path`: empty settings when it is missing, and empty settings with
    /// `unusable` set when it is no text file of a settings file's size (a directory, unreadable, binary, huge).
    static DesktopSettings load(const std::string& path);

    /// Returns the value of `key`, or empty.
    std::string get(const std::string& key) const;
    /// Sets the value of `key`.
    void set(const std::string& key, const std::string& value);
    /// Returns every key and value.
    const std::map<std::string, std::string>& values() const { return m_values; }
    /// Returns one sentence for each line or value that was dropped, in file order.
    const std::vector<std::string>& problems() const { return m_problems; }
    /// Returns why the file could not be used at all, or empty.
    const std::string& unusable() const { return m_unusable; }

private:
    void accept(int line, const std::string& key, const std::string& value);

    std::map<std::string, std::string> m_values;
    std::map<std::string, int> m_lines; // the line that set each key
    std::vector<std::string> m_problems;
    std::string m_unusable;
};
