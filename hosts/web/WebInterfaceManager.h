#pragma once

#include "platform/desktop/DesktopInterfaceManager.h"

#include <functional>
#include <string>

/// The desktop's host bridge with what a page adds: a language's files are fetched (with the page's progress bar)
/// when the player picks it, as only the first language's come with the page.
class WebInterfaceManager : public DesktopInterfaceManager {
public:
    using DesktopInterfaceManager::DesktopInterfaceManager;

    /// Asks the page for the language's packages; `done` runs on a later frame with whether they came.
    void prepareLanguage(const std::string& language, std::function<void(bool)> done) override;
    /// The page's answer to the request numbered `request`.
    static void languageReady(int request, bool ready);
};
