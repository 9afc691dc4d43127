#pragma once
// Per-client budgets kept in memory, for what a stranger may do cheaply and often: each key holds a bucket of
// `burst` tries that refills one try every `refillSeconds`. Refusals cost no database work. The table is
// bounded: when it is full, full buckets (clients that went quiet) are dropped, and when none is, all
// (it takes that many clients at once to earn each a fresh budget).
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lexsrv {

class RateLimiter {
public:
    RateLimiter(int burst, std::int64_t refillSeconds, std::size_t maxKeys = 100'000);
    /// Takes one try under the key at `now` (seconds): 0 when granted, else the seconds until one is.
    std::int64_t take(const std::string& key, std::int64_t now);

private:
    struct Bucket {
        std::int64_t tries;
        std::int64_t since; // when `tries` was last refilled
    };
    void refill(Bucket& bucket, std::int64_t now) const;
    void makeRoom(std::int64_t now);

    const int m_burst;
    const std::int64_t m_refill;
    const std::size_t m_maxKeys;
    std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_buckets;
};

} // namespace lexsrv
