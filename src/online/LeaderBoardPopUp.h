#pragma once

#include "popups/PopUp.h"

#include <string>
#include <vector>

namespace engine {
class HttpClient;
class HttpRequest;
class HttpResponse;
class Label;
class Node;
class ScrollView;
class Sprite;
} // namespace engine

/// The leaderboard of the current language, as the host last delivered it ("leaderboardJson"): up to 100 rows
/// of rank, photo, name, level and coins, the signed-in player's row highlighted, and the player's own row
/// below the list when they are not among the rows. Photos are downloaded once and cached per user id.
class LeaderBoardPopUp : public PopUp {
public:
    /// Most rows built.
    static constexpr int kMaxRows = 100;

    /// One player of the list.
    struct Entry {
        std::string id, name, photoUrl;
        int level = 0;
        int coins = 0;
    };

    /// Builds the pop-up and its list; `closeCallback` is the manager's.
    explicit LeaderBoardPopUp(std::function<void()> closeCallback);
    /// Detaches the photo downloads still in flight.
    ~LeaderBoardPopUp() override;

    void OnButtonPressed(engine::Ref* sender) override;

    /// Returns a label of `tag`'s text in the current language's font.
    engine::Label* createLabelBasedOnLang(const std::string& tag, float fontSize);
    /// Builds `count` rows in the scroll view.
    void creatLeaderboard(int count);
    /// Builds the signed-in player's own row below the list.
    void createUserDetailsNode();
    /// Starts the download of `id`'s photo from `url`.
    void downloadUsersPhoto(const std::string& id, const std::string& url);
    /// Finishes a photo download: caches it and shows it in every row of its user.
    void onPhotoDownloadSuccess(engine::HttpClient* client, engine::HttpResponse* response);

    /// Returns the players of the rows, in order.
    const std::vector<Entry>& getEntries() const { return m_entries; }
    /// Returns true when the signed-in player is among the rows.
    bool isUserListed() const { return m_bUserListed; }
    /// Returns the own row below the list, or null.
    engine::Node* getOwnRow() const { return m_pOwnRow; }
    /// Returns the row nodes, in order.
    const std::vector<engine::Node*>& getRows() const { return m_rows; }
    /// Returns the "NoPlayers" label when it is shown, else null.
    engine::Label* getNoPlayersLabel() const { return m_pNoPlayers; }
    /// Returns the scroll view holding the rows.
    engine::ScrollView* getScrollView() const { return m_pScroll; }
    /// Returns the photo sprites of user `id` (every row of theirs), named by the id.
    std::vector<engine::Sprite*> getPhotoSprites(const std::string& id) const;
    /// Returns how many photo downloads are in flight.
    size_t getDownloadsInFlight() const { return m_requests.size(); }

private:
    void readList();
    void showNoPlayers();
    engine::Node* makeRow(const Entry& entry, int rank, bool own);
    void addPhoto(engine::Node* row, const Entry& entry, const engine::Vec2& centre);
    void forgetRequest(engine::HttpRequest* request);

    std::vector<Entry> m_entries;
    Entry m_own;
    bool m_bOwnAvailable = false;
    int m_iOwnIndex = -1;
    bool m_bUserListed = false;
    engine::Rect m_frame;
    engine::Size m_rowSize;
    engine::ScrollView* m_pScroll = nullptr;
    engine::Node* m_pOwnRow = nullptr;
    engine::Label* m_pNoPlayers = nullptr;
    std::vector<engine::Node*> m_rows;
    std::vector<engine::HttpRequest*> m_requests;
    std::vector<std::pair<std::string, engine::Sprite*>> m_photos; // children of the rows: they live as long
};
