#include "HashPool.h"

#include <algorithm>

namespace lexsrv {

HashPool::HashPool(int slots, int maxWaiting, std::chrono::milliseconds deadline)
    : m_free(std::max(1, slots)), m_maxWaiting(std::max(0, maxWaiting)), m_deadline(deadline) {}

bool HashPool::acquire() {
    std::unique_lock lock(m_mutex);
    if (m_free == 0) {
        if (m_waiting >= m_maxWaiting) return false;
        ++m_waiting;
        const bool got = m_freed.wait_for(lock, m_deadline, [&] { return m_free > 0; });
        --m_waiting;
        if (!got) return false;
    }
    --m_free;
    return true;
}

void HashPool::release() {
    {
        std::lock_guard lock(m_mutex);
        ++m_free;
    }
    m_freed.notify_one();
}

} // namespace lexsrv
