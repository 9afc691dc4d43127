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

    /// `ttl` seconds on `clock`, at least 1.
    BoardCache(Store& store, std::function<std::int64_t()> clock, std::int64_t ttl);
    /// The board of a language no older than the lifetime, or nothing on a storage error.
    std::shared_ptr<const Board> board(const std::string& language);
    /// The JSON array of leaderboard records, in the order given.
    static std::string toJson(const std::vector<BoardEntry>& entries, std::size_t count);

private:
    struct Entry {
        std::shared_ptr<const Board> board;
        std::int64_t readAt = 0;
    };

    Store& m_store;
    std::function<std::int64_t()> m_clock;
    std::int64_t m_ttl;
    std::mutex m_mutex;
    std::map<std::string, Entry> m_entries;
    std::mutex m_loading;
};

} // namespace lexsrv
