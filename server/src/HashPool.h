#pragma once
// Password hashing a few at a time: each Argon2id hash holds its memory cost (64 MiB at the interactive level)
// while it runs, so the number running bounds the memory. Callers queue for a slot up to a deadline, and only so
// many may queue; past either the caller gives up (and the API answers 503 with Retry-After).
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace lexsrv {

class HashPool {
public:
    HashPool(int slots, int maxWaiting, std::chrono::milliseconds deadline);
    /// Runs fn in a slot and returns true, or returns false at once when too many wait or at the deadline.
    template <typename Fn> bool run(Fn&& fn) {
        if (!acquire()) return false;
        struct Release {
            HashPool* pool;
            ~Release() { pool->release(); }
        } release{this};
        fn();
        return true;
    }

private:
    bool acquire();
    void release();
    std::mutex m_mutex;
    std::condition_variable m_freed;
    int m_free, m_maxWaiting, m_waiting = 0;
    std::chrono::milliseconds m_deadline;
};

} // namespace lexsrv
