/*
 * Blends a node's colour, channel by channel, from its value at the start to a fixed target
 * colour.
 */
#include "engine/actions/TintTo.h"

#include "ActionCreate.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    return finishCreate(action, action->initWithDuration(duration, color));
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    ActionInterval::initWithDuration(duration);
    m_to = color;
    return true;
}

TintTo* TintTo::clone() const {
    return create(getDuration(), m_to);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float t) {
    Node* target = getTarget();
    if (!target) return;
    auto mix = [t](uint8_t from, uint8_t to) {
        // Working in float lets a channel fall as well as rise: 200 to 100 at t = 0.25 gives 175.
        const float value = from + (static_cast<float>(to) - from) * t;
        // Progress outside 0..1 can leave the byte range, so clamp before narrowing: 0 to 200 at t
        // = 1.5 gives 300, held at 255.
        return static_cast<uint8_t>(std::lround(std::fmin(255.0f, std::fmax(0.0f, value))));
    };
    target->setColor({mix(m_from.r, m_to.r), mix(m_from.g, m_to.g), mix(m_from.b, m_to.b)});
}

} // namespace engine
