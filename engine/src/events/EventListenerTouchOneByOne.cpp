/*
 * Remembers which touch ids this listener has claimed, so that the later phases of a touch can be
 * matched to it. Several ids can be held at once, one per finger.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::hasClaimed(int id) const {
    return std::find(m_claimed.begin(), m_claimed.end(), id) != m_claimed.end();
}

void EventListenerTouchOneByOne::setClaimed(int id, bool claimed) {
    if (claimed) {
        // Keeps each id at most once, so claiming is repeatable.
        if (!hasClaimed(id)) m_claimed.push_back(id);
    } else {
        std::erase(m_claimed, id);
    }
}

} // namespace engine
