#pragma once

#include "Autoplay.h"
#include "ScriptedSignIn.h"
#include "app/AppDelegate.h"
#include "popups/ComfortSettings.h"
#include "popups/PopUpTypes.h"

#include <memory>

#include <string>
#include <vector>

/// The flags of the `lexavo` program itself (the engine's own flags are parsed by the desktop runner).
struct AppFlags {
    bool help = false;        ///< --help: print the options and exit
    bool dumpPrefs = false;   ///< --dump-prefs: print the preferences store as JSON and exit
    std::string language;     ///< --lang NAME: play in this language (one of the ten upper-case names)
    std::string settingsFile; ///< --settings FILE: the desktop host's settings file
    int level = 0;            ///< --level K: open level K of the current country
    int autoplay = 0;         ///< --autoplay N: the demo plays N levels in a row
    std::string open;         ///< --open menu|countries|map: that screen straight after the splash
    std::string country;      ///< --country NAME: the country the map of --open map shows
    PopUpType popup = POPUP_NONE; ///< --popup KIND: open this pop-up over the screen that owns it
    bool howToPlay = false;   ///< --how-to-play: the settings' how-to card (over the settings on the menu)
    std::string signIn;       ///< --sign-in NAME: sign in to this account first (password in LEXAVO_PASSWORD)
    std::string daily;        ///< --daily DATE: that ISO date is today for the daily puzzle
    bool dailyDump = false;   ///< --daily-dump: print the daily puzzle of --lang (and --daily) as JSON and exit
    std::string meaning;      ///< --meaning WORD: print the word's card as one JSON line and exit
    std::string say;          ///< --say WORD: write the word spoken aloud to --wav FILE and exit
    std::string wav;          ///< --wav FILE: where --say writes
    std::string layoutFile;   ///< --layout FILE: at the --at moment, write where every visible label stands
    std::vector<ComfortSwitch> comfort; ///< --comfort large,contrast,motion: these switches on, as set in settings
    std::string error;        ///< why the flags cannot be used, or empty
};

/// Reads the app's flags from the arguments the runner left over; an unknown flag or a bad value sets `error`.
AppFlags parseAppFlags(const std::vector<std::string>& arguments);
/// Returns the help lines of the app's flags.
std::string appFlagsHelp();

/// The application as the desktop runs it: the game's start-up, then what the flags ask for.
class LexavoApp : public AppDelegate {
public:
    explicit LexavoApp(AppFlags flags) : m_flags(std::move(flags)) {}

    bool applicationDidFinishLaunching() override;
    /// Returns true when the launch stopped on a flag the game could not use (the program then exits with 2).
    bool hadUsageError() const { return m_usageError; }

private:
    /// Runs once the splash has loaded the launch data (place map, strings and globals are ready).
    void startAppFlags();
    /// Starts what the flags ask to play, once a scripted sign-in is done.
    void startPlay();
    /// Runs every frame.
    void onFrame(float dt);
    /// Once the main menu shows, replaces it by the screen --open asks for.
    void openReviewScreen();
    /// Opens the screen that owns the --popup kind; the pop-up follows once it shows.
    void openPopUpOwner();
    /// --open daily: opens the daily puzzle's calendar over the menu, as its button would; true once open.
    bool openDailyCalendar();
    /// Lays the how-to card over the settings pop-up on show (--how-to-play).
    void showHowToPlayCard();

    AppFlags m_flags;
    std::unique_ptr<Autoplay> m_autoplay;
    std::unique_ptr<ScriptedSignIn> m_signIn;
    bool m_started = false;
    bool m_openPending = false;
    bool m_popupPending = false;
    bool m_playStarted = false;
    bool m_pushedAfterPlay = false;
    bool m_usageError = false;
};
