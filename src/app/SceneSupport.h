#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Scene.h"

namespace engine {
class Node;
}

/// Returns a new autoreleased node of type T after its `init()`, or null when that fails.
template <typename T>
T* createInitialized() {
    auto* node = new T();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

/// Adds the opaque black full-screen layer that every screen has beneath its own layers.
void addBlackBackground(engine::Scene* scene);

/// Adds the black background, then a new `LayerT` at local z-order `z`; returns the layer (null if it failed).
template <typename LayerT>
LayerT* addScreenLayer(engine::Scene* scene, int z = 0) {
    addBlackBackground(scene);
    LayerT* layer = LayerT::create();
    if (layer) scene->addChild(layer, z);
    return layer;
}

/// Returns the part of the design area the screen shows (the safe area and whatever lies around it).
engine::Rect visibleRect();

/// Scales `picture` uniformly, never below `least`, so that it covers the whole screen, and centres it there.
void coverScreen(engine::Node* picture, float least);

/// Stretches `picture` over the whole screen, centred there.
void stretchOverScreen(engine::Node* picture);
