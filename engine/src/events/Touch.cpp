/*
 * Tracks one touch by its start, previous and current location; all three begin equal, so a new
 * touch shows no movement.
 */
#include "engine/events/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) {
    auto* touch = new Touch();
    touch->m_id = id;
    touch->m_location = location;
    touch->m_previous = location;
    touch->m_start = location;
    touch->autorelease();
    return touch;
}

void Touch::moveTo(const Vec2& location) {
    m_previous = m_location;
    m_location = location;
}

} // namespace engine
