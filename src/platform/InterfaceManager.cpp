#include "platform/InterfaceManager.h"

void InterfaceManager::OpenUrl(std::string) {}
void InterfaceManager::OpenInStore() {}
void InterfaceManager::ShareGame() {}
void InterfaceManager::gameFeedBack() {}
void InterfaceManager::ShowToastMessage(const std::string&) {}
bool InterfaceManager::appInstalledOrNot(const std::string&) { return false; }
void InterfaceManager::PostFirebaseAnalyticsEvent(const std::string&, const std::string&, const std::string&,
                                                  const std::string&, const std::string&) {}
void InterfaceManager::PostFirebaseAnalyticsScreen(const std::string&) {}
bool InterfaceManager::isNetworkAvailable() { return true; }
void InterfaceManager::openFbInviteDialog() {}
void InterfaceManager::signInWithApple() {}
bool InterfaceManager::isFacebookLoggedIn() { return true; }
void InterfaceManager::pushDataToUserdata(const std::string&, const std::string&, const std::string&,
                                          const std::string&, int, int) {}
void InterfaceManager::getLeaderBoardJson(const std::string&) {}
void InterfaceManager::pushFirebaseUserLanguageData(const std::string&, const std::string&, int, int) {}
void InterfaceManager::getUserLanguageDataJson(const std::string&) {}
void InterfaceManager::getLanguageDataUserIds() {}
void InterfaceManager::checkForGameUpdate() {}
void InterfaceManager::initialize() {}
void InterfaceManager::setUserFbId(const std::string&) {}
void InterfaceManager::getUserRank(const std::string&) {}

void InterfaceManager::postDailyResult(const std::string&, const std::string&, int, int, std::function<void(int)>) {}
void InterfaceManager::prepareLanguage(const std::string&, std::function<void(bool)> done) {
    if (done) done(true);
}
