#include "popups/PopUpRegistry.h"

#include "ads/FreeCoinsPopUp.h"
#include "goals/AchievementPopUp.h"
#include "goals/BonusWordPopUp.h"
#include "goals/DailyMissionPopUp.h"
#include "goals/DailyRewardPopUp.h"
#include "localisation/LanguagePopUp.h"
#include "localisation/MeaningCardPopUp.h"
#include "online/FacebookInfoPopUp.h"
#include "online/LeaderBoardPopUp.h"
#include "online/ReportWordPopUp.h"
#include "online/SignInPopUp.h"
#include "popups/ExitPopUp.h"
#include "popups/PopUp.h"
#include "popups/RatePopUp.h"
#include "popups/SettingPopUp.h"
#include "popups/UnlockPowerPopUp.h"
#include "promotion/GamePromotionPopUp.h"
#include "world/GiftClaimPopUp.h"
#include "world/LevelCompletePopUp.h"
#include "world/WorldUnlockPopUp.h"

namespace {

template <typename T>
PopUp* makePopUp(std::function<void()> closeCallback) {
    return new T(std::move(closeCallback));
}

} // namespace

PopUpRegistry::PopUpRegistry() {
    // One line per kind whose class exists.
    m_factories[POPUP_LEVEL_COMPLETE] = makePopUp<LevelCompletePopUp>;
    m_factories[POPUP_WORLD_UNLOCK] = makePopUp<WorldUnlockPopUp>;
    m_factories[POPUP_GIFT_CLAIM] = makePopUp<GiftClaimPopUp>;
    m_factories[POPUP_LANGUAGE] = makePopUp<LanguagePopUp>;
    m_factories[POPUP_SETTINGS] = makePopUp<SettingPopUp>;
    m_factories[POPUP_FREE_COINS] = makePopUp<FreeCoinsPopUp>;
    m_factories[POPUP_DAILY_MISSION] = makePopUp<DailyMissionPopUp>;
    m_factories[POPUP_DAILY_REWARD] = makePopUp<DailyRewardPopUp>;
    m_factories[POPUP_EXIT] = makePopUp<ExitPopUp>;
    m_factories[POPUP_ACHIEVEMENT] = makePopUp<AchievementPopUp>;
    m_factories[POPUP_BONUS_WORD] = makePopUp<BonusWordPopUp>;
    m_factories[POPUP_REPORT_WORD] = makePopUp<ReportWordPopUp>;
    m_factories[POPUP_UNLOCK_POWER] = makePopUp<UnlockPowerPopUp>;
    m_factories[POPUP_RATE] = makePopUp<RatePopUp>;
    m_factories[POPUP_LEADERBOARD] = makePopUp<LeaderBoardPopUp>;
    m_factories[POPUP_FACEBOOK_INFO] = makePopUp<FacebookInfoPopUp>;
    m_factories[POPUP_SIGN_IN] = makePopUp<SignInPopUp>;
    m_factories[POPUP_GAME_PROMOTION] = makePopUp<GamePromotionPopUp>;
    m_factories[POPUP_MEANING_CARD] = makePopUp<MeaningCardPopUp>;
}

PopUpRegistry& PopUpRegistry::instance() {
    static PopUpRegistry registry;
    return registry;
}

void PopUpRegistry::set(PopUpType type, Factory factory) {
    if (factory) m_factories[type] = std::move(factory);
    else m_factories.erase(type);
}

PopUpRegistry::Factory PopUpRegistry::get(PopUpType type) const {
    const auto it = m_factories.find(type);
    return it == m_factories.end() ? Factory() : it->second;
}

bool PopUpRegistry::has(PopUpType type) const { return m_factories.count(type) != 0; }

PopUp* PopUpRegistry::make(PopUpType type, std::function<void()> closeCallback) const {
    const auto it = m_factories.find(type);
    return it == m_factories.end() ? nullptr : it->second(std::move(closeCallback));
}
