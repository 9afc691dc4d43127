#include "engine/actions/Easing.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

TEST(EasingTest, CurvesMatchTheirClosedFormsAtKnownPoints) {
    struct Case {
        const char* name;
        std::function<float(float)> curve;
        float t;
        float expected;
    };
    const Case cases[] = {
        {"sine in", easing::sineIn, 0.5f, 0.2928932f},
        {"sine out", easing::sineOut, 0.5f, 0.7071068f},
        {"sine in-out", easing::sineInOut, 0.25f, 0.1464466f},
        {"sine in-out", easing::sineInOut, 0.5f, 0.5f},
        {"elastic in", [](float t) { return easing::elasticIn(t, 0.3f); }, 0.5f, -0.015625f},
        {"elastic out", [](float t) { return easing::elasticOut(t, 0.3f); }, 0.5f, 1.015625f},
        {"elastic in-out", [](float t) { return easing::elasticInOut(t, 0.3f); }, 0.25f, -0.0078125f},
        {"elastic in-out", [](float t) { return easing::elasticInOut(t, 0.3f); }, 0.75f, 1.0078125f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve(c.t), c.expected, 1e-5f) << c.name << " at " << c.t;
}

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    const std::function<float(float)> curves[] = {
        easing::sineIn,
        easing::sineOut,
        easing::sineInOut,
        [](float t) { return easing::elasticIn(t, 0.3f); },
        [](float t) { return easing::elasticOut(t, 0.45f); },
        [](float t) { return easing::elasticInOut(t, 0.0f); },
    };
    for (const auto& curve : curves) {
        EXPECT_NEAR(curve(0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(curve(1.0f), 1.0f, 1e-6f);
    }
}

TEST(EasingTest, ElasticOutOvershootsThenSettles) {
    float peak = 0.0f;
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, easing::elasticOut(i / 100.0f, 0.3f));
    EXPECT_GT(peak, 1.2f);
    EXPECT_NEAR(easing::elasticOut(0.95f, 0.3f), 1.0f, 0.01f);
}

} // namespace
} // namespace engine
