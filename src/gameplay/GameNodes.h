#pragma once

#include "engine/base/Types.h"

#include <string>

namespace engine {
class Label;
class Node;
class Sprite;
} // namespace engine

// Node makers shared by the game screen's classes, so each picture and font rule is written once.

/// Returns the picture `file` as a sprite; when it cannot be loaded, an empty sprite of `fallbackSize` so that
/// layout and touches still work.
engine::Sprite* createGameSprite(const std::string& file, const engine::Size& fallbackSize);

/// Returns a label of `text` by the game screen's font rule: in English a TrueType label in the display font at
/// `ttfSize` inside `ttfDimensions`; otherwise a system-font label of face `systemFace` at `systemSize` inside
/// `systemDimensions`. Text is centred; never null.
engine::Label* createGameLabel(const std::string& text, float ttfSize, const engine::Size& ttfDimensions,
                               const char* systemFace, float systemSize, const engine::Size& systemDimensions);

/// The body of the game screen's `createLabelBasedOnLang`: the shared language-aware label of `tag`, or, when the
/// engine cannot make it, a label of the translated text by the game screen's font rule. Never null.
engine::Label* createTranslatedLabel(const std::string& tag, float fontSize);

/// Shrinks a system-font label whose width exceeds `maxWidth`: its size becomes maxWidth / (width + pad) x base.
void fitLabelWidth(engine::Label* label, float maxWidth, float pad, float baseSize);

/// Shrinks a label's font until its text (whatever its dimensions) fits `maxWidth` x `maxHeight`; a side of 0 is
/// not limited. Letters of every script keep their shape, only smaller.
void fitLabelInside(engine::Label* label, float maxWidth, float maxHeight);

/// Returns a segment node from `from` to `to` of `radius` with rounded ends in `color`.
engine::Node* createSegmentNode(const engine::Vec2& from, const engine::Vec2& to, float radius,
                                const engine::Color4F& color);
