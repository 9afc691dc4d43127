#pragma once

namespace engine {

/// The phone's own keyboard for the game's text fields: while a field has the focus, the page places a text input
/// over it (transparent: the field draws the text) and focuses it, so the keyboard opens; every change of the
/// input goes to the field as typing would, and the input then shows what the field kept.
class WebTextEntry {
public:
    /// Makes the page's input follow the text input router's focus.
    static void install();
};

} // namespace engine
