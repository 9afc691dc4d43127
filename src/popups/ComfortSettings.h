#pragma once

#include "engine/base/Types.h"

#include <cstdint>

/// The comfort switches a player can turn on in the settings.
enum class ComfortSwitch { LargeText, HighContrast, ReducedMotion };

/// The custom event sent whenever a comfort switch changes; screens on show restyle themselves on it.
inline constexpr const char* kComfortChangedEvent = "ComfortChanged";

/// The colours of the game screen when high contrast is on. Sprite colours are tints on their picture, so the
/// picture drawn is never brighter than its tint: a light text on a dark tint keeps at least the tint's contrast.
struct ComfortPalette {
    engine::Color3B wheelFrame;
    engine::Color3B wheelTile;
    engine::Color3B wheelLetter;
    engine::Color3B bubble;
    engine::Color3B bubbleText;
    engine::Color3B bubbleRight;
    engine::Color3B bubbleWrong;
    engine::Color3B gridTile;
    engine::Color3B gridLetter;
};

/// The comfort switches, stored as native bools under their own keys; reading and writing through the
/// preference store, so a switch is remembered the moment it changes.
class ComfortSettings {
public:
    /// Returns the preference key of `which` ("ComfortLargeText", "ComfortHighContrast", "ComfortReducedMotion").
    static const char* getKey(ComfortSwitch which);
    /// Returns true when `which` is on (all are off until the player turns them on).
    static bool isOn(ComfortSwitch which);
    /// Stores `on` for `which`, flushes the store and sends "ComfortChanged"; nothing when unchanged.
    static void setOn(ComfortSwitch which, bool on);

    /// Hands the switches that act on every text to the engine (high contrast: every label legible over any
    /// picture); called at launch and on every change.
    static void applyToEngine();
    /// Returns the factor every shared label's font size is multiplied by (above 1 with larger text).
    static float getTextScale();
    /// Returns `seconds`, or 0 with reduced motion: for moves, flights and pops whose end state should show at once.
    static float getMotionTime(float seconds);
    /// Returns the high-contrast colours.
    static const ComfortPalette& getHighContrastPalette();
    /// The cream face of the pop-up panel ("PopUp_Bg.png") at its darkest, under the messages written on it.
    static constexpr engine::Color3B kPanelFace{255, 226, 184};
    /// The orange face of the pop-ups' boxes ("small_box.png", "large_box.png") at its darkest.
    static constexpr engine::Color3B kBoxFace{238, 148, 67};
    /// Returns the tint of a screen's backdrop picture: none, or a dark one with high contrast so its white texts
    /// stand out.
    static engine::Color3B getBackdropTint();
    /// Returns the tint of the pop-up panel: none, or a dark one with high contrast.
    static engine::Color3B getPanelTint();
    /// Returns the colour of a message written on the pop-up panel: a warm red, dark brown with high contrast.
    static engine::Color4B getPanelTextColour();
    /// Returns how opaque (0-255) the black plate under the place name over the game's picture is.
    static uint8_t getPlacePlateOpacity();

    /// Returns the WCAG 2.1 contrast ratio of two colours (1 to 21).
    static double getContrastRatio(const engine::Color3B& a, const engine::Color3B& b);
    /// Returns `colour` multiplied by the tint `tint`, as the renderer draws a tinted picture or label.
    static engine::Color3B multiply(const engine::Color3B& colour, const engine::Color3B& tint);
};
