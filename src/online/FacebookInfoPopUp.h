#pragma once

#include "popups/PopUp.h"

#include <string>

namespace engine {
class Label;
} // namespace engine

/// Says what signing in brings: the picture of the leaderboard and the localized "FbInfo" text.
class FacebookInfoPopUp : public PopUp {
public:
    /// Builds the pop-up; `closeCallback` is the manager's.
    explicit FacebookInfoPopUp(std::function<void()> closeCallback);

    void OnButtonPressed(engine::Ref* sender) override;

    /// Returns a label of `tag`'s text in the current language's font.
    engine::Label* createLabelBasedOnLang(const std::string& tag, float fontSize);
};
