#include "BoardCache.h"

#include "Reply.h"

#include <limits>

namespace lexsrv {

BoardCache::Board::Board(std::vector<BoardEntry> entries) : m_entries(std::move(entries)) {
    m_ranks.reserve(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i) m_ranks.emplace(m_entries[i].userId, static_cast<std::int64_t>(i));
}

std::shared_ptr<const std::string> BoardCache::Board::top(int limit) const {
    std::lock_guard lock(m_mutex);
    auto& json = m_json[limit];
    if (!json) json = std::make_shared<const std::string>(toJson(m_entries, static_cast<std::size_t>(limit)));
    return json;
}

std::int64_t BoardCache::Board::rankOf(const std::string& userId) const {
    auto it = m_ranks.find(userId);
    return it == m_ranks.end() ? -1 : it->second;
}

BoardCache::BoardCache(Store& store, std::function<std::int64_t()> clock, std::int64_t ttl,
                       std::function<std::int64_t()> millis)
    : m_store(store), m_clock(std::move(clock)), m_millis(std::move(millis)), m_ttl(std::max<std::int64_t>(1, ttl)) {}

std::string BoardCache::toJson(const std::vector<BoardEntry>& entries, std::size_t count) {
    rapidjson::StringBuffer buffer;
    Reply::Writer w(buffer);
    w.StartArray();
    for (std::size_t i = 0; i < entries.size() && i < count; ++i) {
        const BoardEntry& e = entries[i];
        w.StartObject();
        w.Key("fbId");
        Reply::str(w, e.userId);
        w.Key("name");
        Reply::str(w, e.name);
        w.Key("profileUrl");
        Reply::str(w, e.profileUrl);
        Reply::levelAndCoins(w, e.currentLevel, e.coinCount);
        w.EndObject();
    }
    w.EndArray();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::shared_ptr<const BoardCache::Board> BoardCache::board(const std::string& language) {
    const std::int64_t now = m_clock(), nowMs = m_millis();
    std::shared_ptr<const Board> stale;
    {
        std::lock_guard lock(m_mutex);
        const Entry& entry = m_entries[language];
        if (entry.fresh(now, nowMs, m_ttl)) return entry.board;
        stale = entry.board;
    }
    // One thread rereads; the others keep answering from the old copy meanwhile instead of queueing.
    std::unique_lock loading(m_loading, std::defer_lock);
    if (stale && !loading.try_lock()) return stale;
    if (!loading.owns_lock()) loading.lock();
    std::uint64_t generation;
    {
        std::lock_guard lock(m_mutex);
        const Entry& entry = m_entries[language];
        if (entry.fresh(now, nowMs, m_ttl)) return entry.board;
        generation = entry.latest;
    }
    auto entries = m_store.leaderboard(language, std::numeric_limits<std::int32_t>::max());
    if (!entries) return stale;
    auto fresh = std::make_shared<const Board>(std::move(*entries));
    std::lock_guard lock(m_mutex);
    Entry& entry = m_entries[language];
    entry.board = fresh;
    entry.readAt = now;
    entry.readAtMs = nowMs;
    // A write that landed during the read leaves the copy stale, so the next reader reads again.
    entry.generation = generation;
    return fresh;
}

void BoardCache::invalidate(const std::string& language) {
    std::lock_guard lock(m_mutex);
    ++m_entries[language].latest;
}

} // namespace lexsrv
