#include "platform/desktop/DesktopInterfaceManager.h"

#include "localisation/LanguageTranslator.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/platform/Platform.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/LineFile.h"
#include "platform/desktop/DesktopInstalledApps.h"
#include "platform/desktop/DesktopToast.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <ctime>
#include <ifaddrs.h>
#include <net/if.h>

namespace {
std::string utcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeString(JsonWriter& writer, const std::string& text) {
    writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

void beginRecord(JsonWriter& writer, const char* kind, const std::string& name) {
    writer.StartObject();
    writer.Key("time");
    writeString(writer, utcNow());
    writer.Key("kind");
    writer.String(kind);
    writer.Key("name");
    writeString(writer, name);
}
std::string tr(const char* tag) { return LanguageTranslator::getInstance()->getTranslatorStringWithTag(tag); }

// The desktop's opener ends on its own time; its end is looked for a few times a second while any runs.
const char* const kOpenerWatch = "openerWatch";
const int kOpenerWatchTarget = 0;

bool openWithDesktop(const std::string& url, std::function<void()> onFailed) {
    if (!engine::Platform::openURL(url, std::move(onFailed))) return false;
    if (!engine::Director::getInstanceIfExists()) return true;
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->schedule(
        [scheduler](float) {
            if (engine::Platform::pollLaunchedPrograms() == 0) scheduler->unschedule(kOpenerWatch, &kOpenerWatchTarget);
        },
        &kOpenerWatchTarget, 0.25f, false, kOpenerWatch);
    return true;
}

// What a player can paste for an address: a mail address without its scheme, a web address as it is.
std::string copyableAddress(const std::string& url) {
    if (url.rfind("mailto:", 0) != 0) return url;
    const std::string address = url.substr(7);
    return address.substr(0, address.find('?'));
}
} // namespace

DesktopInterfaceManager::DesktopInterfaceManager(DesktopSettings settings)
    : m_settings(std::move(settings)), m_openUrl(&openWithDesktop),
      m_writeClipboard(&engine::Platform::setClipboardText),
      m_showToast([](const std::string& text) { DesktopToast::show(text); }),
      m_cloud(std::make_unique<CloudClient>(m_settings.get("cloud_url"),
                                            engine::FileUtils::getInstance()->getWritablePath() +
                                                CloudSession::FILE_NAME)),
      m_signIn(std::make_unique<DesktopSignIn>(*m_cloud)) {
    m_cloud->getSession().load();
}

DesktopInterfaceManager::~DesktopInterfaceManager() = default;

void DesktopInterfaceManager::OpenUrl(std::string url) { openOrCopy(url, copyableAddress(url)); }

void DesktopInterfaceManager::openOrCopy(const std::string& url, const std::string& copy) {
    // Nothing configured: the button says so instead of doing nothing.
    if (url.empty()) return ShowToastMessage(tr("NotSetUp"));
    // Addresses reach a desktop program; anything but web and mail addresses (files, options) is refused.
    if (!engine::Platform::isOpenableURL(url)) {
        engine::log("refused to open \"%s\"", url.c_str());
        return linkFailed();
    }
    // Copies of the writer and presenter: the opener may fail after this host has been moved.
    auto fallback = [copy, write = m_writeClipboard, show = m_showToast] {
        const bool copied = !copy.empty() && write && write(copy);
        const std::string text = tr(copied ? "LinkCopied" : "LinkFailed");
        engine::log("toast: %s", text.c_str());
        if (show) show(text);
    };
    if (!m_openUrl || !m_openUrl(url, fallback)) fallback();
}

void DesktopInterfaceManager::linkFailed() {
    // The player pressed something that should have opened; say that it could not.
    ShowToastMessage(tr("LinkFailed"));
}

void DesktopInterfaceManager::OpenInStore() { OpenUrl(m_settings.get("store_url")); }

void DesktopInterfaceManager::gameFeedBack() { OpenUrl(m_settings.get("feedback_url")); }

void DesktopInterfaceManager::ShareGame() {
    const std::string address = m_settings.get("share_url");
    const std::string text = m_settings.get("share_text");
    if (!address.empty()) return openOrCopy(address, text.empty() ? address : text);
    if (text.empty()) return ShowToastMessage(tr("NotSetUp"));
    if (m_writeClipboard && m_writeClipboard(text)) ShowToastMessage(tr("TextCopied"));
    else linkFailed();
}

void DesktopInterfaceManager::ShowToastMessage(const std::string& text) {
    // In the log too: a toast is gone after two seconds, and a headless run shows none.
    engine::log("toast: %s", text.c_str());
    if (m_showToast) m_showToast(text);
}

bool DesktopInterfaceManager::appInstalledOrNot(const std::string& packageId) {
    return DesktopInstalledApps::isInstalled(packageId);
}

void DesktopInterfaceManager::PostFirebaseAnalyticsEvent(const std::string& event, const std::string& key1,
                                                         const std::string& value1, const std::string& key2,
                                                         const std::string& value2) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    beginRecord(writer, "event", event);
    writer.Key("params");
    writer.StartObject();
    // An empty key stands for a parameter the event does not have.
    for (const auto& [key, value] : {std::pair{&key1, &value1}, std::pair{&key2, &value2}}) {
        if (key->empty()) continue;
        writeString(writer, *key);
        writeString(writer, *value);
    }
    writer.EndObject();
    writer.EndObject();
    appendAnalytics(buffer.GetString());
    if (event == "reportword") sendWordReport(value1, value2);
}

void DesktopInterfaceManager::PostFirebaseAnalyticsScreen(const std::string& screenName) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    beginRecord(writer, "screen", screenName);
    writer.EndObject();
    appendAnalytics(buffer.GetString());
}

void DesktopInterfaceManager::appendAnalytics(const std::string& line) {
    engine::LineFile::append(engine::FileUtils::getInstance()->getWritablePath() + ANALYTICS_FILE, line);
}

bool DesktopInterfaceManager::isNetworkAvailable() {
    const std::string mode = m_settings.get("network");
    if (mode == "online") return true;
    if (mode == "offline") return false;
    return hasNetworkInterface();
}

bool DesktopInterfaceManager::hasNetworkInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* item = list; item && !found; item = item->ifa_next) {
        if (!item->ifa_addr) continue;
        const int family = item->ifa_addr->sa_family;
        const unsigned flags = item->ifa_flags;
        found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}

bool DesktopInterfaceManager::isFacebookLoggedIn() { return m_cloud->getSession().isSignedIn(); }
