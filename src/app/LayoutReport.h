#pragma once

#include "engine/base/Types.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

/// The review option --layout: where every visible label of the running screen stands, and on which panel,
/// button or banner, in window pixels, so a check can tell whether each text fits in every language.
class LayoutReport {
public:
    /// What a label stands on.
    enum class FrameKind { Popup, Button, Banner, Screen };

    /// A panel, button or banner as drawn.
    struct Frame {
        engine::Rect box;
        FrameKind kind = FrameKind::Screen;
        /// How many of the labels were drawn before it (it covers those it overlaps).
        size_t labelsBefore = 0;
    };

    /// Something drawn that a label must not run into: an icon, a badge, a progress bar, or a panel's edge (the
    /// band between a panel's box and `inner`, its face).
    struct Obstacle {
        engine::Rect box;
        engine::Rect inner;
        const char* kind = "icon";
    };

    /// A visible label: its text, its ink box and the frame it belongs to (-1: the screen itself), the size its
    /// letters are drawn at in window pixels and the characters drawn as empty boxes.
    struct Entry {
        std::string text;
        engine::Rect box;
        int frame = -1;
        float fontSize = 0.0f;
        std::string notdef;
        /// True when a line of it starts inside a word.
        bool cutWord = false;
        /// WCAG 2.1 contrast of its letters against the pixels drawn behind them (0: not measured).
        double contrast = 0.0;
    };

    engine::Size screen;
    engine::Rect safeArea;
    std::string language;
    std::vector<Frame> frames;
    std::vector<Entry> labels;
    std::vector<Obstacle> obstacles;
    std::vector<std::string> latinByDesign;
    bool highContrast = false;
    /// The comfort text scale (1.25 with larger text): the legibility floor grows with it.
    float textScale = 1.0f;

    /// Reads the labels and frames of the running scene as the last frame drew them.
    static LayoutReport capture();
    /// Returns the name the document gives `kind` ("popup", "button", "banner", "screen").
    static const char* getKindName(FrameKind kind);
    /// Returns the report as one JSON document: screen, language, labels (text, box, frame, frameKind, fontSize, notdef, cutWord, contrast), and the
    /// safe area, frames (in drawing order), obstacles, Latin-by-design texts and the high-contrast switch the check also needs.
    std::string toJson() const;
    /// Captures the running scene and writes its document to `path`; false when it cannot be written.
    static bool write(const std::string& path);
};
