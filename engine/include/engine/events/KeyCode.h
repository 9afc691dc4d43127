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
};

} // namespace engine
