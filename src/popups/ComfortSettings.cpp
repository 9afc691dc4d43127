#include "popups/ComfortSettings.h"

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <cmath>

namespace {

// Large enough to read from arm's length, small enough that most captions still fit their buttons.
constexpr float kLargeTextScale = 1.25f;

double linearChannel(uint8_t value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const engine::Color3B& c) {
    return 0.2126 * linearChannel(c.r) + 0.7152 * linearChannel(c.g) + 0.0722 * linearChannel(c.b);
}

} // namespace

const char* ComfortSettings::getKey(ComfortSwitch which) {
    switch (which) {
    case ComfortSwitch::LargeText: return "ComfortLargeText";
    case ComfortSwitch::HighContrast: return "ComfortHighContrast";
    case ComfortSwitch::ReducedMotion: return "ComfortReducedMotion";
    }
    return "ComfortLargeText";
}

bool ComfortSettings::isOn(ComfortSwitch which) {
    return engine::Preferences::getInstance()->getBoolForKey(getKey(which), false);
}

void ComfortSettings::setOn(ComfortSwitch which, bool on) {
    if (isOn(which) == on) return;
    auto* prefs = engine::Preferences::getInstance();
    prefs->setBoolForKey(getKey(which), on);
    prefs->flush();
    applyToEngine();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kComfortChangedEvent);
}

void ComfortSettings::applyToEngine() {
    engine::Label::setHighLegibility(isOn(ComfortSwitch::HighContrast));
}

float ComfortSettings::getTextScale() {
    return isOn(ComfortSwitch::LargeText) ? kLargeTextScale : 1.0f;
}

float ComfortSettings::getMotionTime(float seconds) {
    return isOn(ComfortSwitch::ReducedMotion) ? 0.0f : seconds;
}

const ComfortPalette& ComfortSettings::getHighContrastPalette() {
    // Dark tints under white or pale-yellow text; the wheel's backdrop stays light so the dark tiles stand out.
    static const ComfortPalette palette{
        {255, 255, 255}, // wheelFrame
        {18, 22, 56},    // wheelTile
        {255, 255, 255}, // wheelLetter
        {12, 12, 24},    // bubble
        {255, 255, 255}, // bubbleText
        {255, 214, 64},  // bubbleRight
        {255, 128, 122}, // bubbleWrong
        {120, 10, 22},   // gridTile
        {255, 255, 255}, // gridLetter
    };
    return palette;
}

engine::Color3B ComfortSettings::getBackdropTint() {
    return isOn(ComfortSwitch::HighContrast) ? engine::Color3B(96, 88, 128) : engine::Color3B::WHITE;
}

engine::Color3B ComfortSettings::getPanelTint() {
    // The cream face tinted to a deep mauve: white text on it stands at 8:1 or more.
    return isOn(ComfortSwitch::HighContrast) ? engine::Color3B(84, 70, 110) : engine::Color3B::WHITE;
}

engine::Color4B ComfortSettings::getPanelTextColour() {
    // Yellow on the cream panel could not be read at all; the red keeps the look, the brown is for reading.
    return isOn(ComfortSwitch::HighContrast) ? engine::Color4B(70, 26, 8, 255) : engine::Color4B(178, 38, 50, 255);
}

uint8_t ComfortSettings::getPlacePlateOpacity() {
    // Over the lightest picture a 150 plate still gives white text 3:1, a 200 one 4.5:1 and more.
    return isOn(ComfortSwitch::HighContrast) ? 200 : 150;
}

double ComfortSettings::getContrastRatio(const engine::Color3B& a, const engine::Color3B& b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

engine::Color3B ComfortSettings::multiply(const engine::Color3B& colour, const engine::Color3B& tint) {
    auto channel = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x * y / 255); };
    return {channel(colour.r, tint.r), channel(colour.g, tint.g), channel(colour.b, tint.b)};
}
