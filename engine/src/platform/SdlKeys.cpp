/*
 * Translates SDL's keyboard events into the engine's own. Typed text goes to the focused text
 * field through TextInput, while key presses and releases are mapped to a KeyCode and injected
 * into the Director.
 */
#include "platform/SdlKeys.h"

#include "engine/base/Director.h"
#include "engine/platform/TextInput.h"

#include <SDL_events.h>

namespace engine {

KeyCode mapSdlKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
        return KeyCode::Back;
    // Backspace edits text and takes back typed letters; Escape alone is the back key.
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Enter;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_MENU:
        return KeyCode::Menu;
    case SDLK_PAUSE:
        return KeyCode::Pause;
    case SDLK_KP_0:
        return KeyCode::Digit0;
    default:
        break;
    }
    if (key >= SDLK_a && key <= SDLK_z) return letterKey(static_cast<char>(key));
    if (key >= SDLK_0 && key <= SDLK_9) return digitKey(key - SDLK_0);
    // SDL numbers the keypad 1 to 9 in a row with 0 after the 9, so 0 has its own case above.
    // Keypad 7 gives 6 + 1 = 7.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return digitKey(key - SDLK_KP_1 + 1);
    return KeyCode::None;
}
bool injectSdlKeyEvent(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        // The result is dropped: text typed with no field focused still counts as handled.
        TextInput::getInstance().insertText(event.text.text);
        return true;
    }
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    // A held key's repeats are swallowed with true, so the caller sees them as handled although
    // nothing is injected.
    if (event.key.repeat && event.key.keysym.sym != SDLK_BACKSPACE) return true;
    if (const KeyCode code = mapSdlKey(event.key.keysym.sym); code != KeyCode::None)
        Director::getInstance()->injectKey(code, event.type == SDL_KEYDOWN);
    return true;
}

} // namespace engine
