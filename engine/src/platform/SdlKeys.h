#pragma once

#include "engine/events/KeyCode.h"

#include <SDL_keycode.h>

union SDL_Event;

namespace engine {

/// Returns the game's key for an SDL key (Escape is the back key), or KeyCode::None for keys the game ignores.
KeyCode mapSdlKey(SDL_Keycode key);
/// Hands a key or typed-text event to the director or the text input (of held keys only Backspace repeats);
/// returns false, doing nothing, for any other event.
bool injectSdlKeyEvent(const SDL_Event& event);

} // namespace engine
