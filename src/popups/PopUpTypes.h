#pragma once

/// The kinds of pop-up. The numbers are fixed; values not listed are used by no kind.
enum PopUpType {
    POPUP_NONE = 0,
    POPUP_LANGUAGE = 2,
    POPUP_SETTINGS = 3,
    POPUP_LEVEL_COMPLETE = 4,
    POPUP_FREE_COINS = 6,
    POPUP_DAILY_MISSION = 8,
    POPUP_DAILY_REWARD = 9,
    POPUP_EXIT = 10,
    POPUP_ACHIEVEMENT = 11,
    POPUP_BONUS_WORD = 12,
    POPUP_WORLD_UNLOCK = 13,
    POPUP_GIFT_CLAIM = 14,
    POPUP_REPORT_WORD = 15,
    POPUP_UNLOCK_POWER = 16,
    POPUP_RATE = 17,
    POPUP_GAME_PROMOTION = 19,
    POPUP_LEADERBOARD = 20,
    POPUP_FACEBOOK_INFO = 21,
    POPUP_SIGN_IN = 22,
    POPUP_MEANING_CARD = 23,
    POPUP_DAILY_PUZZLE = 24,
    POPUP_DAILY_COMPLETE = 25,
};

/// The screen that hosts a pop-up manager.
enum eScreenType {
    SCREEN_MENU = 1,
    SCREEN_LEVEL_MAP = 2,
    SCREEN_GAME = 3,
};

/// The two animations of a pop-up.
enum PopUpTransitionType {
    TRANSITION_OPEN = 0,
    TRANSITION_CLOSE = 1,
};
