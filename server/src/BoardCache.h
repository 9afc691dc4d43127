#pragma once
// Each language's whole leaderboard, read at most once per lifetime (a second by default) and shared by every
// reader meanwhile, with the ranks of its players. Nothing else is kept between requests: tokens are always
// checked in the database, and a cached board is only ever a slightly older copy of it.
#include "Store.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lexsrv {

class BoardCache {
public:
    /// One language's board as read at one moment.
    class Board {
    public:
        explicit Board(std::vector<BoardEntry> entries);
        /// The JSON array of the best `limit` records, written once per limit.
        std::shared_ptr<const std::string> top(int limit) const;
        /// The 0-based rank of a user, or -1 without a record.
        std::int64_t rankOf(const std::string& userId) const;

    private:
        std::vector<BoardEntry> m_entries;
        std::unordered_map<std::string, std::int64_t> m_ranks;
        mutable std::mutex m_mutex;
        mutable std::map<int, std::shared_ptr<const std::string>> m_json;
    };

    /// A push through this process makes the copy stale, but it is read again at most once per this gap.
    static constexpr std::int64_t kRereadGapMs = 250;
    /// `ttl` seconds on `clock`, at least 1; `millis` is a steady clock in milliseconds for the reread gap.
    BoardCache(Store& store, std::function<std::int64_t()> clock, std::int64_t ttl,
               std::function<std::int64_t()> millis);
    /// The board of a language no older than the lifetime, or nothing on a storage error.
    std::shared_ptr<const Board> board(const std::string& language);
    /// Called after this process committed a changed record of the language: the first reader once the reread
    /// gap has passed reads the board again, so a player sees their own push within a fraction of a second
    /// however many pushes come (pushes through other processes show within the lifetime).
    void invalidate(const std::string& language);
    /// The JSON array of leaderboard records, in the order given.
    static std::string toJson(const std::vector<BoardEntry>& entries, std::size_t count);

private:
    struct Entry {
        std::shared_ptr<const Board> board;
        std::int64_t readAt = 0, readAtMs = 0;
        /// The language's write generation when the read began, and the newest one.
        std::uint64_t generation = 0, latest = 0;
        bool fresh(std::int64_t now, std::int64_t nowMs, std::int64_t ttl) const {
            return board && now < readAt + ttl && (generation == latest || nowMs < readAtMs + kRereadGapMs);
        }
    };

    Store& m_store;
    std::function<std::int64_t()> m_clock, m_millis;
    std::int64_t m_ttl;
    std::mutex m_mutex;
    std::map<std::string, Entry> m_entries;
    std::mutex m_loading;
};

} // namespace lexsrv
