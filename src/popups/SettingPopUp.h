#pragma once

#include "popups/ComfortSettings.h"
#include "popups/PopUp.h"

#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace engine {
class EventListenerCustom;
class Label;
class MenuItemSprite;
} // namespace engine

/// The settings: sound, music and notification switches, the comfort switches (larger text, high contrast,
/// reduced motion), the language picker, how to play, feedback, rating, sharing and, while signed in, the
/// sign-out. Switches take effect and are stored at once; the other buttons close with a result name.
/// Its lines come from one table (SettingPopUp.cpp): a new switch is one more row there.
class SettingPopUp : public PopUp {
public:
    /// One button of the table.
    struct Row {
        const char* labelTag;
        float fontSize;
        /// The picture on the button's left, or null.
        const char* icon;
        int tag;
        void (SettingPopUp::*handler)(engine::Ref*);
        /// For a switch: returns whether it is on (its icon then carries no "off" mark); null for other buttons.
        bool (*isOn)();
    };
    /// One line of buttons: one wide button, or two side by side.
    struct Line {
        std::vector<Row> rows;
    };
    /// Returns every line of the pop-up, top first.
    static const std::vector<Line>& getLines();
    /// Returns the lines shown now: the sign-out joins the feedback line while someone is signed in.
    static std::vector<Line> getShownLines();

    /// Builds the pop-up from the table; `closeCallback` is the manager's.
    explicit SettingPopUp(std::function<void()> closeCallback);
    ~SettingPopUp() override;

    /// Tags 0 to 5 close with "close", "Notification", "HowtoPlay", "Feedback", "Rate", "Share".
    void OnButtonPressed(engine::Ref* sender) override;
    /// Escape closes the how-to card when it shows, else the pop-up as its close button.
    bool closeByKey() override;
    /// Lays the short how-to card over the pop-up (How to play); the pop-up stays open below it.
    void showHowToPlay();
    /// Sound effects on or off (the click is heard only when they come on).
    void onSoundButttonCallBack(engine::Ref* sender);
    /// Music on or off (off stops it at once).
    void musicButttonCallBack(engine::Ref* sender);
    /// Notifications on or off.
    void notificationCallBack(engine::Ref* sender);
    /// Larger text on or off (stored under "ComfortLargeText").
    void largeTextCallBack(engine::Ref* sender);
    /// High contrast on or off (stored under "ComfortHighContrast").
    void highContrastCallBack(engine::Ref* sender);
    /// Reduced motion on or off (stored under "ComfortReducedMotion").
    void reducedMotionCallBack(engine::Ref* sender);
    /// Romanised reading of Indian words on or off.
    void romanisedCallBack(engine::Ref* sender);
    /// Saying found words aloud on or off.
    void sayWordsCallBack(engine::Ref* sender);
    /// Closes with "Language" (the screen then opens the language picker).
    void languageButttonCallBack(engine::Ref* sender);
    /// Signs out (the session on this computer is forgotten; progress stays) and closes.
    void signOutCallBack(engine::Ref* sender);

    /// Returns the button of the row labelled `labelTag`, or null.
    engine::MenuItemSprite* getButton(const std::string& labelTag) const;
    /// Returns true when the "off" mark of the switch labelled `labelTag` shows.
    bool isOffMarkShown(const std::string& labelTag) const;

private:
    /// Builds (or, after a comfort switch changed the text size, builds again) the frame and its lines.
    void build();
    /// Adds `line` in the band of height `band` around `y`.
    void addLine(const Line& line, engine::Node* menu, float y, float band);
    /// A line of three compact switches, each captioned underneath.
    void addTrioLine(const Line& line, engine::Node* menu, float y, float band);
    /// Flips `which` and the sender's "off" mark together.
    void toggleComfort(engine::Ref* sender, ComfortSwitch which);
    engine::MenuItemSprite* addRowButton(const Row& row, const char* picture);
    /// Shows the sender's "off" mark when `off`; false when the sender has no switch icon.
    static bool showOffMark(engine::Ref* sender, bool off);

    engine::Rect m_bgRect;
    std::vector<std::pair<std::string, engine::MenuItemSprite*>> m_buttons;
    engine::WeakHandle<engine::EventListenerCustom> m_comfortListener;
};
