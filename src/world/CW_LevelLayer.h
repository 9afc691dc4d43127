#pragma once

#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class Label;
}

/// The country picker's layer. For now an empty screen: the picker itself comes later.
class CW_LevelLayer : public engine::Layer {
public:
    /// Returns a new autoreleased country-picker layer.
    static CW_LevelLayer* create();
    bool init() override;

    /// Returns a label of `tag`'s text in the current language's font.
    engine::Label* createLabelBasedOnLang(const std::string& tag, float fontSize);

protected:
    CW_LevelLayer() = default;
};
