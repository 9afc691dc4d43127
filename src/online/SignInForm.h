#pragma once

namespace engine {
class Node;
}
class PopUpManager;

/// Opens the sign-in pop-up over whatever screen is running, through that screen's pop-up manager.
class SignInForm {
public:
    /// Opens the form; returns false when no screen with a free pop-up manager is running.
    static bool present();
    /// Returns the first pop-up manager found under `root` (a few levels deep), or null.
    static PopUpManager* findPopUpManager(engine::Node* root);
};
