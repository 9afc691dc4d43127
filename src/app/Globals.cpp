/*
 * Defines the globals the screens share; they hold placeholders until readLaunchGlobals fills four
 * of them.
 */
#include "app/Globals.h"

std::string me_Language;
int me_iCoinCount = 0;
float m_fScale = 0.0f;
bool me_bShowAds = false;
bool me_bNotification = false;
bool me_bDailyRewardAvailable = false;
std::string me_strScreenName;
std::string me_strLeaderBoardJson;
std::string me_strUserIdsJson;
std::string me_strUserDataJson;
