#pragma once

#include <functional>

namespace engine {
class Label;
class MenuItemSprite;
}

/// Makes the top bar's coin counter ("add-dollar-button.png", whose green "+" asks for more coins: `pressed` runs)
/// with the coin label on it, which `label` receives (null when the font is missing); null when the picture is
/// missing.
engine::MenuItemSprite* makeCoinCounter(engine::Label*& label, std::function<void()> pressed);

/// Shows the coin balance on `label`: white, red at 50 coins or fewer; `pulse` scales it up and back.
void showCoinBalance(engine::Label* label, bool pulse);
