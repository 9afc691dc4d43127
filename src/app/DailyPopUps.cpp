/*
 * Gives the pop-up registry a factory for each daily kind; nothing is built until a factory runs,
 * and the new pop-up takes over the close callback.
 */
#include "app/DailyPopUps.h"

#include "goals/DailyCalendarPopUp.h"
#include "goals/DailyCompletePopUp.h"
#include "popups/PopUpManager.h"

void registerDailyPopUps() {
    PopUpManager::registerPopUpKind(POPUP_DAILY_PUZZLE, [](std::function<void()> close) -> PopUp* {
        return new DailyCalendarPopUp(std::move(close));
    });
    PopUpManager::registerPopUpKind(POPUP_DAILY_COMPLETE, [](std::function<void()> close) -> PopUp* {
        return new DailyCompletePopUp(std::move(close));
    });
}
