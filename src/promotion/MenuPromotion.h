#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
class HttpClient;
class HttpResponse;
class Menu;
class MenuItemSprite;
} // namespace engine

/// The main menu's part of the promotion: fetches the four feeds when the menu is built, keeps what they say in
/// `GameController`, caches the JSON and the icons in the writable directory, builds the menu's strip of app
/// icons and opens the promotion pop-up once a day. It is a child of the menu, so its requests, retries and
/// strip go when the menu goes.
///
/// Failed icon and level-finish feed requests are retried after 1, 2, 4, 8 and 16 s, then not again until
/// the next menu build.
class MenuPromotion : public engine::Node {
public:
    /// Feeds of the game's folder on the promotion server.
    static constexpr const char* MORE_GAMES_FEED = "more_games.json";
    static constexpr const char* LEVEL_FINISH_FEED = "level_finish_more_games.json";
    static constexpr const char* POPUP_FEED = "popup_promotion.json";
    static constexpr const char* EXIT_FEED = "exit_promotion.json";
    /// Retries of one failing request per menu build.
    static constexpr int kMaxRetries = 5;

    /// Opens a pop-up of the menu by name after a delay.
    using PopUpOpener = std::function<void(float delay, const std::string& name)>;

    /// Returns a new autoreleased promotion part that opens pop-ups through `openPopUp`.
    static MenuPromotion* create(PopUpOpener openPopUp);

    /// Starts every feed: the more-games strip, the level-finish feed, the day rule with the pop-up and exit
    /// feeds; then offers the promotion pop-up.
    void start();

    void checkForMoreGames();
    void onFetchCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void createMoreGames();
    void downloadMoreGamesIcon(int index);
    void onMoreGamesPhotoDownloaded(engine::HttpClient* client, engine::HttpResponse* response);
    /// Opens the more-games app whose index is the sender's tag.
    void moreGamesBtnCallback(engine::Ref* sender);

    /// Requests the level-finish feed (tag "Json") or one of its icons (tag "1", "2", ...).
    void getLevelFinishMoreGames(const std::string& url, const std::string& tag);
    void onJsonFetchCompletd(engine::HttpClient* client, engine::HttpResponse* response);

    /// The day rule: decides whether the pop-up and exit feeds are fetched or read from their caches.
    void checkForExitPromotion();
    void checkForGamePromotionData();
    void httpPromotionSuccessCallback(engine::HttpClient* client, engine::HttpResponse* response);
    /// Chooses the pop-up promotion app from `json` (empty: the cached feed).
    void parsePromotionData(std::string json);
    void httpDataSuccessCallback(engine::HttpClient* client, engine::HttpResponse* response);
    /// Chooses the exit promotion app from `json` (empty: the cached feed).
    void parseExitData(std::string json);
    void downloadExitPromoGameIcon(int index, const std::string& url);
    void onExitPhotoDownloaded(engine::HttpClient* client, engine::HttpResponse* response);
    /// Opens the promotion pop-up when it is due today, the player has played, and its app is ready.
    void showPromotionPopUp();

    /// Enables or disables the strip's buttons with the menu's other buttons.
    void setEnableButtons(bool enable);
    /// Returns the strip's buttons, in order.
    const std::vector<engine::MenuItemSprite*>& getStripButtons() const { return m_vStripButtons; }

    MenuPromotion() = default;

private:
    void retryLater(const std::string& key, std::function<void()> request);
    int firstMissingMoreGamesIcon(int from) const;
    std::string url(const char* feed) const;

    PopUpOpener m_openPopUp;
    engine::Menu* m_pStripMenu = nullptr;
    std::vector<engine::MenuItemSprite*> m_vStripButtons;
    std::map<std::string, int> m_retries;
    std::set<int> m_iconsInFlight;
    bool m_bButtonsEnabled = true;
};
