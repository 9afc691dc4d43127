#include "platform/desktop/CloudSession.h"

#include "app/DataLossNotice.h"
#include "app/JsonText.h"
#include "engine/base/Log.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr long kMaxFileBytes = 4096;

// A flat JSON object of string fields, as the session files hold.
std::string jsonObject(std::initializer_list<std::pair<const char*, const std::string*>> fields) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : fields) {
        writer.Key(key);
        writer.String(value->c_str(), static_cast<rapidjson::SizeType>(value->size()));
    }
    writer.EndObject();
    return buffer.GetString();
}

// Returns empty text for each kind of failure, which the JSON parser then refuses. The checks use
// the open descriptor, so they concern the very file that is read. Mode 0600 passes; 0640 leaves
// 040 after the mask and is refused.
std::string readSmallFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return {};
    struct stat info {};
    std::string text;
    // A file that others may read or write was not written by us: its token may be known, so it is not used.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 077) == 0 && info.st_size <= kMaxFileBytes) {
        text.resize(static_cast<size_t>(info.st_size));
        const ssize_t got = ::read(fd, text.data(), text.size());
        text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    }
    ::close(fd);
    return text;
}

// Writes beside the target and renames over it, so a failure part-way leaves the former session
// file whole.
bool writePrivateFile(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The umask can take bits away from the mode given to open, so it is set again. A short write
    // counts as a failure.
    bool ok = ::fchmod(fd, 0600) == 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The data must reach the disk before the rename makes it the session file.
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}
} // namespace

CloudSession::CloudSession(std::string path)
    : m_path(std::move(path)),
      m_devicePath((std::filesystem::path(m_path).parent_path() / DEVICE_FILE_NAME).string()) {}

bool CloudSession::isUserId(const std::string& id) {
    if (id.size() != 17 || id[0] != 'u') return false;
    for (size_t i = 1; i < id.size(); ++i) {
        const char c = id[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

bool CloudSession::isToken(const std::string& token) {
    if (token.size() < 16 || token.size() > 256) return false;
    for (const char c : token) {
        // Bytes above 127 fail on either kind of char: negative ones by the first test, positive
        // ones by the second. Line breaks fail too, so a token cannot start another header line.
        if (c <= ' ' || c > '~') return false;
    }
    return true;
}

bool CloudSession::load() {
    m_userId.clear();
    m_token.clear();
    m_deviceToken.clear();
    // A device file that cannot be used only costs the device its standing; the next sign-in brings a new one.
    rapidjson::Document device;
    if (parseJsonText(readSmallFile(m_devicePath), device) && device.IsObject()) {
        const auto token = device.FindMember("deviceToken");
        if (token != device.MemberEnd() && token->value.IsString() && isToken(token->value.GetString()))
            m_deviceToken = token->value.GetString();
    }
    struct stat info {};
    if (::lstat(m_path.c_str(), &info) != 0) return false; // no session kept: signed out, nothing lost
    if (read(readSmallFile(m_path))) return true;
    // A session file that cannot be used signs the player out. It goes, so that this is said once; a token that
    // others could read is no secret any more either.
    engine::logWarning("cloud: %s is damaged or readable by others; signed out, sign in again", m_path.c_str());
    ::unlink(m_path.c_str());
    DataLossNotice::report(DataLossNotice::SIGN_IN_LOST);
    return false;
}

bool CloudSession::read(const std::string& text) {
    rapidjson::Document document;
    if (!parseJsonText(text, document) || !document.IsObject()) return false;
    const auto id = document.FindMember("userId");
    const auto token = document.FindMember("token");
    if (id == document.MemberEnd() || token == document.MemberEnd() || !id->value.IsString() ||
        !token->value.IsString())
        return false;
    // Taking the stated length keeps an embedded null in the text, where the format checks refuse
    // it.
    const std::string idText(id->value.GetString(), id->value.GetStringLength());
    const std::string tokenText(token->value.GetString(), token->value.GetStringLength());
    if (!isUserId(idText) || !isToken(tokenText)) return false;
    m_userId = idText;
    m_token = tokenText;
    return true;
}

bool CloudSession::save(const std::string& userId, const std::string& token) {
    if (!isUserId(userId) || !isToken(token)) return false;
    m_userId = userId;
    m_token = token;
    return writePrivateFile(m_path, jsonObject({{"userId", &userId}, {"token", &token}}));
}

bool CloudSession::saveDeviceToken(const std::string& token) {
    if (!isToken(token)) return false;
    m_deviceToken = token;
    return writePrivateFile(m_devicePath, jsonObject({{"deviceToken", &token}}));
}

void CloudSession::clear() {
    m_userId.clear();
    m_token.clear();
    ::unlink(m_path.c_str());
}
