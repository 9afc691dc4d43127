#pragma once

#include "engine/events/KeyCode.h"

#include <SDL_keycode.h>

namespace engine {

/// Returns the game's key for an SDL key (Escape is the back key), or KeyCode::None for keys the game ignores.
KeyCode mapSdlKey(SDL_Keycode key);

} // namespace engine
