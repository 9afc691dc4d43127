/*
 * Curves that map progress from 0 to 1 onto eased progress; the elastic ones leave that range on
 * the way.
 */
#include "engine/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::easing {

namespace {
constexpr float PI = std::numbers::pi_v<float>;
} // namespace

float sineIn(float t) {
    return 1.0f - std::cos(t * PI / 2.0f);
}

float sineOut(float t) {
    return std::sin(t * PI / 2.0f);
}

float sineInOut(float t) {
    return -0.5f * (std::cos(PI * t) - 1.0f);
}

float elasticIn(float t, float period) {
    // The ends are returned as they are, since at t = 0 the formula can leave a remainder of up to
    // 2^-10.
    if (t <= 0.0f || t >= 1.0f) return t;
    // A quarter period of phase makes the sine term reach exactly 1 at t = 1.
    const float s = period / 4.0f;
    const float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * 2.0f * PI / period);
}

float elasticOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t;
    const float s = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * 2.0f * PI / period) + 1.0f;
}

float elasticInOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t;
    if (period == 0.0f) period = 0.3f * 1.5f;
    const float s = period / 4.0f;
    // Both halves meet at u = 0, where each formula gives 0.5.
    const float u = t * 2.0f - 1.0f;
    if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * 2.0f * PI / period);
    return std::pow(2.0f, -10.0f * u) * std::sin((u - s) * 2.0f * PI / period) * 0.5f + 1.0f;
}

} // namespace engine::easing
