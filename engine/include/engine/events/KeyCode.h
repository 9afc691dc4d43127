#pragma once

namespace engine {

/// Keys the engine reports. `Back` (code 6) is the phone's back key; desktop hosts map Escape to it.
enum class KeyCode {
    None = 0,
    Pause = 1,
    ScrollLock = 2,
    Print = 3,
    SysReq = 4,
    Break = 5,
    Back = 6,
    Backspace = 7,
    Tab = 8,
    Enter = 35,
    Space = 59,
    Delete = 11,
    LeftArrow = 26,
    RightArrow = 27,
    UpArrow = 28,
    DownArrow = 29,
    Home = 30,
    End = 31,
    Menu = 15,
    F11 = 57,
    Digit0 = 76, ///< Digit0 … Digit9 follow each other (the number row and the keypad alike)
    Digit9 = 85,
    A = 124, ///< A … Z follow each other (letter keys, whatever the case typed)
    Z = 149,
};

/// Returns the key of the letter `c` (either case), or None for anything else.
constexpr KeyCode letterKey(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return c >= 'A' && c <= 'Z' ? static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A')) : KeyCode::None;
}

/// Returns the upper-case letter of a letter key, or 0 for any other key.
constexpr char keyLetter(KeyCode code) {
    const int n = static_cast<int>(code) - static_cast<int>(KeyCode::A);
    return n >= 0 && code <= KeyCode::Z ? static_cast<char>('A' + n) : 0;
}

/// Returns the key of the digit `d` (0 to 9), or None.
constexpr KeyCode digitKey(int d) {
    return d >= 0 && d <= 9 ? static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + d) : KeyCode::None;
}

/// Returns the digit of a digit key, or -1 for any other key.
constexpr int keyDigit(KeyCode code) {
    const int n = static_cast<int>(code) - static_cast<int>(KeyCode::Digit0);
    return n >= 0 && code <= KeyCode::Digit9 ? n : -1;
}

} // namespace engine
