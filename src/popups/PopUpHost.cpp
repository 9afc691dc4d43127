#include "popups/PopUpHost.h"

// The level map and the game screen override what they offer; the other screens have nothing to do here.
void PopUpHost::backBtnCallback(engine::Ref* /*sender*/) {}

void PopUpHost::onLanguageChosen() {}

void PopUpHost::onLevelComplete() {}

void PopUpHost::onNoFromExitPopUp() {}

void PopUpHost::UnloadPopUpAndExitGame(float /*delay*/, bool /*animate*/) {}
