/*
 * Runs the menu's promotions: a strip of app buttons, the icons of the level-finish row, a pop-up
 * advert and an exit advert. start() sets them going, and each continues in HTTP callbacks that
 * fill the game controller's promotion data, write feeds and icons to disk and set availability
 * flags. The pop-up and exit adverts follow a day rule kept in the preferences, which decides
 * between a new request and the cached feed. An advert counts as available once its app is not
 * installed and its icon is on disk.
 */
#include "promotion/MenuPromotion.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "app/JsonText.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "platform/InterfaceManager.h"
#include "platform/InterfaceManagerInstance.h"
#include "promotion/PromotionFeed.h"
#include "promotion/PromotionIcons.h"
#include "promotion/PromotionServer.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr const char* kPopupCache = "promotionData.json";
constexpr const char* kExitCache = "ExitPromoData.json";
constexpr const char* kPopupIcon = "popupPromoIcon.png";
constexpr const char* kExitIcon = "ExitPromoIcon.png";
// Sent as the request's tag, so that httpPromotionSuccessCallback can tell the icon's answer from
// the feed's.
constexpr const char* kPopupIconTag = "popupPromotion_ICON";
// The strip's row stands this far above the bottom of the safe area, clear of a banner.
constexpr float kStripRise = 100.0f;
constexpr float kStripSpacing = 81.0f;

GameController* game() { return GameController::getInstance(); }
engine::Preferences* store() { return engine::Preferences::getInstance(); }
PromotionData& data() { return game()->m_promotion; }

std::string moreGamesIcon(int index) { return engine::formatString("moreGamesIcon%d.png", index); }

bool installed(const std::string& package) {
    return InterfaceManagerInstance::getInstance()->getInterfaceManager()->appInstalledOrNot(package);
}

// The cached feed, or empty when it is missing or larger than any feed we accept.
std::string readCache(const char* file) {
    const std::string text = engine::FileUtils::getInstance()->getStringFromFile(PromotionServer::writablePath(file));
    return text.size() > PromotionServer::kMaxFeedBytes ? std::string() : text;
}

bool writeCache(const char* file, const std::string& text) {
    return engine::FileUtils::getInstance()->writeStringToFile(text, PromotionServer::writablePath(file));
}

// The parsed document is thrown away: this only tells whether a body is fit to overwrite a cache
// file.
bool isJson(const std::string& text) {
    rapidjson::Document document;
    return parseJsonText(text, document);
}

// Reads an icon's number back from its request's tag, or -1 when there is none. The whole tag must
// be a number from 0 to 1000: "12" gives 12, while "12a", "Json", "1001" and an empty tag give -1.
int tagNumber(engine::HttpResponse* response) {
    if (!response || !response->getHttpRequest()) return -1;
    const std::string& tag = response->getHttpRequest()->getTag();
    char* end = nullptr;
    const long value = std::strtol(tag.c_str(), &end, 10);
    if (tag.empty() || *end != '\0' || value < 0 || value > 1000) return -1;
    return static_cast<int>(value);
}

PromotedApp chosenApp(const PromotionEntry& entry) {
    return {entry.title, entry.desc, entry.urlApp, entry.urlImage};
}
} // namespace

MenuPromotion* MenuPromotion::create(PopUpOpener openPopUp) {
    auto* node = new MenuPromotion();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->m_openPopUp = std::move(openPopUp);
    node->autorelease();
    return node;
}

// checkForExitPromotion must run before showPromotionPopUp, because it applies the day rule that
// can raise "PROMO_POPUP", the first flag the pop-up check reads.
void MenuPromotion::start() {
    checkForMoreGames();
    getLevelFinishMoreGames(url(LEVEL_FINISH_FEED), "Json");
    checkForExitPromotion();
    showPromotionPopUp();
}

std::string MenuPromotion::url(const char* feed) const { return PromotionServer::feedUrl(feed); }

void MenuPromotion::retryLater(const std::string& key, std::function<void()> request) {
    // A request that keeps failing must not become a stream of requests: wait longer each time, then give up
    // until the menu is built again.
    const int attempt = m_retries[key]++;
    if (attempt >= kMaxRetries) {
        engine::log("promotion: %s failed %d times, waiting for the next menu", key.c_str(), attempt);
        return;
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(1 << attempt)),
                                       engine::CallFunc::create(std::move(request))));
}

// --- More games -------------------------------------------------------------------------------------------------

void MenuPromotion::checkForMoreGames() {
    // The list lives in the game controller, not in this node, so a menu built later can draw the
    // strip from it without a new request.
    if (game()->getBoolForKey("isMoreGameLoaded", false)) {
        createMoreGames();
        return;
    }
    PromotionServer::get(
        url(MORE_GAMES_FEED), "", false,
        [this](engine::HttpClient* client, engine::HttpResponse* response) { onFetchCompleted(client, response); },
        this);
}

void MenuPromotion::onFetchCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!PromotionServer::succeeded(response)) return;
    // createMoreGames sets the loaded flag, so after a failed, unreadable or hidden list the flag
    // stays unset and the next start() asks the server again.
    if (!PromotionFeed::parseAppList(PromotionServer::bodyText(response), data().moreGames)) return;
    if (data().moreGames.visible) createMoreGames();
}

// Returns the first index at or after `from` whose icon has no cached file, or -1 when none is
// missing. With icons 0 and 2 cached out of four, 0 gives 1 and 2 gives 3.
int MenuPromotion::firstMissingMoreGamesIcon(int from) const {
    const int count = static_cast<int>(data().moreGames.iconUrls.size());
    for (int index = std::max(0, from); index < count; ++index) {
        if (!PromotionIcons::hasCachedIcon(moreGamesIcon(index))) return index;
    }
    return -1;
}

// Rebuilds the strip from nothing and may be called repeatedly: the old menu is removed and the
// button list cleared before new buttons are made. Icons that are not cached yet are fetched after
// the buttons stand, and each picture is put into its button when it arrives.
void MenuPromotion::createMoreGames() {
    game()->setBoolForKey("isMoreGameLoaded", true);
    if (m_pStripMenu) m_pStripMenu->removeFromParent();
    m_pStripMenu = nullptr;
    m_vStripButtons.clear();
    const int count = static_cast<int>(data().moreGames.iconUrls.size());
    if (count == 0) return;
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    m_pStripMenu = engine::Menu::create();
    m_pStripMenu->setPosition(engine::Vec2::ZERO);
    addChild(m_pStripMenu);
    for (int index = 0; index < count; ++index) {
        engine::Texture* icon = PromotionIcons::loadCachedIcon(moreGamesIcon(index));
        auto* button = PromotionIcons::createStripButton(
            index, icon, [this](engine::Ref* sender) { moreGamesBtnCallback(sender); });
        if (!button) continue;
        button->setScale(m_fScale);
        // The frames would overlap at the nominal spacing; they keep a small gap instead.
        const float spacing = std::max(kStripSpacing, button->getContentSize().width + 12.0f) * m_fScale;
        const float height = button->getContentSize().height * m_fScale;
        // Offsets are counted from the middle of the safe area: four buttons stand at -1.5, -0.5,
        // 0.5 and 1.5 spacings. Half the height is added so that the buttons' lower edge, not
        // their centre, sits at the strip's rise.
        button->setPosition(safe.getMidX() + (index - (count - 1) * 0.5f) * spacing,
                            safe.getMinY() + kStripRise * m_fScale + height * 0.5f);
        button->setEnabled(m_bButtonsEnabled);
        m_pStripMenu->addChild(button);
        m_vStripButtons.push_back(button);
    }
    const int missing = firstMissingMoreGamesIcon(0);
    if (missing >= 0) downloadMoreGamesIcon(missing);
}

// Fetches one icon; its answer then asks for the next missing one, so the icons load as a chain.
// An index outside the list is ignored, which is how the -1 from firstMissingMoreGamesIcon ends
// the chain.
void MenuPromotion::downloadMoreGamesIcon(int index) {
    const auto& icons = data().moreGames.iconUrls;
    if (index < 0 || index >= static_cast<int>(icons.size())) return;
    // A retry or a rebuilt strip can start a second chain beside the first. An icon already on its
    // way is passed over, so it is not requested twice at once.
    if (m_iconsInFlight.count(index)) {
        downloadMoreGamesIcon(firstMissingMoreGamesIcon(index + 1));
        return;
    }
    const bool sent = PromotionServer::get(
        PromotionServer::resolve(icons[index]), std::to_string(index), true,
        [this](engine::HttpClient* client, engine::HttpResponse* response) {
            onMoreGamesPhotoDownloaded(client, response);
        },
        this);
    if (sent) m_iconsInFlight.insert(index);
    // An address we cannot fetch will not get better: go on with the next icon.
    else downloadMoreGamesIcon(firstMissingMoreGamesIcon(index + 1));
}

void MenuPromotion::onMoreGamesPhotoDownloaded(engine::HttpClient*, engine::HttpResponse* response) {
    const int index = tagNumber(response);
    if (index < 0 || index >= static_cast<int>(data().moreGames.iconUrls.size())) return;
    // Must happen before the success check: a failed icon left in the set would look as if it were
    // still on its way, and its retry would pass over it.
    m_iconsInFlight.erase(index);
    if (!PromotionServer::succeeded(response)) {
        // The strip's other icons need not wait for this one.
        retryLater(moreGamesIcon(index), [this, index] { downloadMoreGamesIcon(index); });
        downloadMoreGamesIcon(firstMissingMoreGamesIcon(index + 1));
        return;
    }
    engine::Image image;
    if (PromotionServer::decodeIcon(response, image)) {
        if (index < static_cast<int>(m_vStripButtons.size())) {
            PromotionIcons::replaceIconWindow(m_vStripButtons[index], engine::Texture::createWithImage(image));
        }
        PromotionServer::saveIcon(image, moreGamesIcon(index));
    } else {
        // Unlike a failed request, a refused picture gets no retry. It stays without a cached
        // file, so the next build of the strip asks for it again.
        engine::log("promotion: icon %d is no picture we accept", index);
    }
    downloadMoreGamesIcon(firstMissingMoreGamesIcon(index + 1));
}

void MenuPromotion::moreGamesBtnCallback(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::MenuItemSprite*>(sender);
    // The flag is tested here as well as on the buttons, so a direct call while the menu is
    // disabled does nothing either.
    if (!button || !m_bButtonsEnabled) return;
    game()->playSFX("Sound/sfx_button_click.mp3");
    const auto& apps = data().moreGames.appUrls;
    const int index = button->getTag();
    if (index >= 0 && index < static_cast<int>(apps.size())) engine::Platform::openURL(apps[index]);
}

void MenuPromotion::setEnableButtons(bool enable) {
    // Remembered as well as applied, because the strip may be built later, when the feed arrives;
    // createMoreGames gives new buttons this state.
    m_bButtonsEnabled = enable;
    for (engine::MenuItemSprite* button : m_vStripButtons) button->setEnabled(enable);
}

// --- Level-finish games ------------------------------------------------------------------------------------------

void MenuPromotion::getLevelFinishMoreGames(const std::string& address, const std::string& tag) {
    if (game()->getBoolForKey("isLevelfinishGamesLoaded", false)) return;
    // One method requests both the feed, tagged "Json", and the icons, tagged with their number.
    // The third argument follows from the tag: false for the feed and true for an icon, as in the
    // other requests here.
    PromotionServer::get(
        address, tag, tag != "Json",
        [this](engine::HttpClient* client, engine::HttpResponse* response) { onJsonFetchCompletd(client, response); },
        this);
}

// Takes the answers for the feed and for its icons, told apart by the request's tag. A good feed
// sends a request for each icon that is not cached, without waiting for one before asking for the
// next, and those answers come back here with a number as their tag.
void MenuPromotion::onJsonFetchCompletd(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response || !response->getHttpRequest()) return;
    PromotedAppList& list = data().levelFinishGames;
    if (response->getHttpRequest()->getTag() == "Json") {
        if (!PromotionServer::succeeded(response)) {
            retryLater("level-finish feed", [this] { getLevelFinishMoreGames(url(LEVEL_FINISH_FEED), "Json"); });
            return;
        }
        if (!PromotionFeed::parseAppList(PromotionServer::bodyText(response), list) || !list.visible) return;
        for (size_t index = 0; index < list.iconUrls.size(); ++index) {
            // Numbers start at 1 here: list entry 0 has the tag "1" and the file "gamesIcon1.png",
            // the name LevelFinishStrip loads.
            const std::string number = std::to_string(index + 1);
            if (PromotionIcons::hasCachedIcon("gamesIcon" + number + ".png")) continue;
            getLevelFinishMoreGames(PromotionServer::resolve(list.iconUrls[index]), number);
        }
        return;
    }
    const int number = tagNumber(response);
    engine::Image image;
    // The upper bound is inclusive because numbers start at 1: with five icons 5 is accepted,
    // while 0 and the -1 of an unreadable tag are not.
    if (number < 1 || number > static_cast<int>(list.iconUrls.size())) return;
    if (!PromotionServer::decodeIcon(response, image)) return;
    if (number == static_cast<int>(list.iconUrls.size())) game()->setBoolForKey("isLevelfinishGamesLoaded", true);
    PromotionServer::saveIcon(image, "gamesIcon" + std::to_string(number) + ".png");
}

// --- Day rule ----------------------------------------------------------------------------------------------------

void MenuPromotion::checkForExitPromotion() {
    if (!store()->getBoolForKey("exit_promo_app", false)) {
        store()->setBoolForKey("EXIT_PROMO", true);
        store()->setBoolForKey("exit_promo_app", true);
    }
    // The marker key lets this block act once. Without it, each start would raise "PROMO_POPUP"
    // again after the pop-up had been shown.
    if (!store()->getBoolForKey("popup_promo_app", false)) {
        store()->setBoolForKey("popup_promo_app", true);
        store()->setBoolForKey("PROMO_POPUP", true);
    }
    if (game()->isDayHasPassed()) {
        store()->setBoolForKey("EXIT_PROMO", true);
        store()->setBoolForKey("PROMO_POPUP", true);
        game()->setTodayAsLastDay();
    } else {
        store()->setBoolForKey("EXIT_PROMO", false);
    }
    if (store()->getBoolForKey("PROMO_POPUP", false)) checkForGamePromotionData();
    else parsePromotionData("");
    if (store()->getBoolForKey("EXIT_PROMO", false)) {
        const bool sent = PromotionServer::get(
            url(EXIT_FEED), "", false,
            [this](engine::HttpClient* client, engine::HttpResponse* response) {
                httpDataSuccessCallback(client, response);
            },
            this);
        // With no request sent, no callback will come to settle the flag, so it is lowered here.
        // checkForGamePromotionData does the same for the pop-up.
        if (!sent) game()->setBoolForKey("ExitPromotionAvailable", false);
    } else {
        parseExitData("");
    }
}

// --- Pop-up promotion --------------------------------------------------------------------------------------------

void MenuPromotion::checkForGamePromotionData() {
    const bool sent = PromotionServer::get(
        url(POPUP_FEED), "", false,
        [this](engine::HttpClient* client, engine::HttpResponse* response) {
            httpPromotionSuccessCallback(client, response);
        },
        this);
    if (!sent) game()->setBoolForKey("PopUpPromotionAvailable", false);
}

// Called for the pop-up feed and again for the chosen app's icon. A feed goes to the cache and on
// to parsePromotionData, which may request the icon; that answer returns here and settles
// "PopUpPromotionAvailable".
void MenuPromotion::httpPromotionSuccessCallback(engine::HttpClient*, engine::HttpResponse* response) {
    const bool isIcon = response && response->getHttpRequest() &&
                        response->getHttpRequest()->getTag() == kPopupIconTag;
    if (!PromotionServer::succeeded(response, !isIcon)) {
        game()->setBoolForKey("PopUpPromotionAvailable", false);
        return;
    }
    if (isIcon) {
        engine::Image image;
        // GamePromotionPopUp names this file as its icon, so a picture that was decoded but could
        // not be saved does not count as ready.
        const bool ready = PromotionServer::decodeIcon(response, image) && PromotionServer::saveIcon(image, kPopupIcon);
        game()->setBoolForKey("PopUpPromotionAvailable", ready);
        return;
    }
    const std::string body = PromotionServer::bodyText(response);
    // A damaged answer must not replace a good cache.
    if (!isJson(body)) {
        game()->setBoolForKey("PopUpPromotionAvailable", false);
        return;
    }
    // If the cache cannot be written, the new feed is not used and the flag keeps its earlier
    // value.
    if (writeCache(kPopupCache, body)) parsePromotionData(body);
}

// Makes the first listed app that is not installed the pop-up promotion: with A installed and B
// and C not, B is chosen and C is never looked at. Each installed app passed on the way lowers the
// flag, so it ends up false when all of them are installed.
void MenuPromotion::parsePromotionData(std::string json) {
    // An empty argument asks for the cached feed. If that is empty too, the result below is
    // BadJson and the flag is lowered.
    if (json.empty()) json = readCache(kPopupCache);
    std::vector<PromotionEntry> entries;
    const PromotionFeed::Result result =
        json.empty() ? PromotionFeed::Result::BadJson : PromotionFeed::parseEntries(json, "promotion_array", entries);
    if (result == PromotionFeed::Result::BadJson) game()->setBoolForKey("PopUpPromotionAvailable", false);
    if (result != PromotionFeed::Result::Parsed) return;
    for (const PromotionEntry& entry : entries) {
        if (installed(entry.appPackage)) {
            game()->setBoolForKey("PopUpPromotionAvailable", false);
            continue;
        }
        data().popupPromotion = chosenApp(entry);
        // The icon file has the same name for every app, so a cached one counts only while
        // "Promo_package" still names this app.
        if (entry.appPackage == store()->getStringForKey("Promo_package", "") &&
            PromotionIcons::hasCachedIcon(kPopupIcon)) {
            game()->setBoolForKey("PopUpPromotionAvailable", true);
            return;
        }
        // The new name is stored and the old icon deleted before the request goes out. If the
        // download then fails, the next pass finds no icon and asks again, and the app is not
        // shown with another app's picture.
        store()->setStringForKey("Promo_package", entry.appPackage);
        engine::FileUtils::getInstance()->removeFile(PromotionServer::writablePath(kPopupIcon));
        game()->setBoolForKey("PopUpPromotionAvailable", false);
        const bool sent = PromotionServer::get(
            PromotionServer::resolve(entry.urlImage), kPopupIconTag, true,
            [this](engine::HttpClient* client, engine::HttpResponse* response) {
                httpPromotionSuccessCallback(client, response);
            },
            this);
        if (!sent) engine::log("promotion: the pop-up app has no icon address");
        return;
    }
}

void MenuPromotion::showPromotionPopUp() {
    // All three must hold: a pop-up is still due, "GAME_ENTER" is set and the app's icon is ready.
    // The first two are lowered below, so a second call does nothing until they are raised again.
    if (!store()->getBoolForKey("PROMO_POPUP", false) || !game()->getBoolForKey("GAME_ENTER", false) ||
        !game()->getBoolForKey("PopUpPromotionAvailable", false)) {
        return;
    }
    store()->setBoolForKey("PROMO_POPUP", false);
    if (m_openPopUp) m_openPopUp(0.4f, "PromotionPopUp");
    game()->setBoolForKey("GAME_ENTER", false);
}

// --- Exit promotion ----------------------------------------------------------------------------------------------

void MenuPromotion::httpDataSuccessCallback(engine::HttpClient*, engine::HttpResponse* response) {
    const std::string body = PromotionServer::bodyText(response);
    if (!PromotionServer::succeeded(response, true) || !isJson(body)) {
        game()->setBoolForKey("ExitPromotionAvailable", false);
        return;
    }
    // The cache is written only after the checks above, so a failed or damaged answer leaves the
    // previous exit feed in place.
    if (writeCache(kExitCache, body)) parseExitData(body);
}

// Chooses like parsePromotionData, taking the first app that is not installed, but here every
// result other than Parsed lowers the flag, not only damaged JSON.
void MenuPromotion::parseExitData(std::string json) {
    if (json.empty()) json = readCache(kExitCache);
    std::vector<PromotionEntry> entries;
    if (json.empty() || PromotionFeed::parseEntries(json, "exit_promotion", entries) != PromotionFeed::Result::Parsed) {
        game()->setBoolForKey("ExitPromotionAvailable", false);
        return;
    }
    for (const PromotionEntry& entry : entries) {
        if (installed(entry.appPackage)) continue;
        data().exitPromotion = chosenApp(entry);
        // The cached icon is used again only if it belongs to the same package and is still there.
        // Otherwise the flag stays false until onExitPhotoDownloaded has saved the new one.
        if (entry.appPackage != store()->getStringForKey("APP_PACKAGE", "") ||
            !PromotionIcons::hasCachedIcon(kExitIcon)) {
            store()->setStringForKey("APP_PACKAGE", entry.appPackage);
            engine::FileUtils::getInstance()->removeFile(PromotionServer::writablePath(kExitIcon));
            game()->setBoolForKey("ExitPromotionAvailable", false);
            downloadExitPromoGameIcon(0, entry.urlImage);
        } else {
            game()->setBoolForKey("ExitPromotionAvailable", true);
        }
        return;
    }
    // Every candidate is installed: the exit pop-up must not offer one of them.
    game()->setBoolForKey("ExitPromotionAvailable", false);
}

// Requests the exit app's icon and, after a failed request, repeats itself through retryLater. The
// lambdas hold their own copy of `address`, since the caller's string belongs to a list that is
// gone by the time the answer arrives.
void MenuPromotion::downloadExitPromoGameIcon(int index, const std::string& address) {
    PromotionServer::get(
        PromotionServer::resolve(address), std::to_string(index), true,
        [this, index, address](engine::HttpClient* client, engine::HttpResponse* response) {
            if (!PromotionServer::succeeded(response)) {
                retryLater(kExitIcon, [this, index, address] { downloadExitPromoGameIcon(index, address); });
                return;
            }
            onExitPhotoDownloaded(client, response);
        },
        this);
}

// A picture that is refused or cannot be saved changes nothing: the flag keeps the false that
// parseExitData gave it before the download.
void MenuPromotion::onExitPhotoDownloaded(engine::HttpClient*, engine::HttpResponse* response) {
    engine::Image image;
    if (PromotionServer::decodeIcon(response, image) && PromotionServer::saveIcon(image, kExitIcon)) {
        game()->setBoolForKey("ExitPromotionAvailable", true);
    }
}
