#include "RateLimiter.h"

#include <algorithm>

namespace lexsrv {

RateLimiter::RateLimiter(int burst, std::int64_t refillSeconds, std::size_t maxKeys)
    : m_burst(std::max(1, burst)), m_refill(std::max<std::int64_t>(1, refillSeconds)), m_maxKeys(maxKeys) {}

void RateLimiter::refill(Bucket& bucket, std::int64_t now) const {
    if (now <= bucket.since) return;
    const std::int64_t gained = (now - bucket.since) / m_refill;
    if (gained == 0) return;
    bucket.tries = std::min<std::int64_t>(m_burst, bucket.tries + gained);
    bucket.since = bucket.tries == m_burst ? now : bucket.since + gained * m_refill;
}

void RateLimiter::makeRoom(std::int64_t now) {
    for (auto it = m_buckets.begin(); it != m_buckets.end();) {
        refill(it->second, now);
        it = it->second.tries == m_burst ? m_buckets.erase(it) : std::next(it);
    }
    if (m_buckets.size() < m_maxKeys) return;
    // As many busy clients as the table holds: start afresh rather than scan it again for every newcomer.
    m_buckets.clear();
}

std::int64_t RateLimiter::take(const std::string& key, std::int64_t now) {
    std::lock_guard lock(m_mutex);
    auto it = m_buckets.find(key);
    if (it == m_buckets.end()) {
        if (m_buckets.size() >= m_maxKeys) makeRoom(now);
        it = m_buckets.emplace(key, Bucket{m_burst, now}).first;
    }
    Bucket& bucket = it->second;
    refill(bucket, now);
    if (bucket.tries == 0) return std::max<std::int64_t>(1, bucket.since + m_refill - now);
    --bucket.tries;
    return 0;
}

} // namespace lexsrv
