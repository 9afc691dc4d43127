#pragma once

#include "engine/scene/Scene.h"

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
