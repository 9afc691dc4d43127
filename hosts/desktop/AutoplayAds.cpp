// The demo's ads: it watches one rewarded video to its end from the free-coins pop-up, and closes every
// full-screen ad the way a player does, by its close button once that is offered.
#include "Autoplay.h"

#include "ads/FreeCoinsPopUp.h"
#include "app/GameController.h"
#include "app/GameScene.h"
#include "app/GameStateManager.h"
#include "app/Globals.h"
#include "gameplay/HudLayer.h"
#include "platform/desktop/HouseAdCard.h"
#include "popups/PopUpManager.h"
#include "popups/TutorialManager.h"

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItemSprite.h"

#include <cstdio>

namespace {
engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

HouseAdCard* cardOn(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* card = dynamic_cast<HouseAdCard*>(child)) return card;
    }
    return nullptr;
}
} // namespace

bool Autoplay::answerAdCard(engine::Scene* scene) {
    HouseAdCard* card = cardOn(scene);
    if (!card) return false;
    engine::MenuItemSprite* close = card->getCloseButton();
    // A rewarded card stays until it has paid; an interstitial until its close button shows.
    const bool rewarded = m_videoStage == VideoStage::Watching;
    if (close && close->isVisible() && (!rewarded || card->isRewardEarned()) && m_steps.empty()) {
        planTap(centreOf(close));
        for (int i = 0; i < 10; ++i) m_steps.push_back({Step::Wait, {}});
        if (rewarded) m_videoStage = VideoStage::Paying;
    }
    runSteps();
    return true;
}

bool Autoplay::watchRewardedVideo(GameScene* scene) {
    if (m_videoStage == VideoStage::Done) return false;
    HudLayer* hud = scene->getHudLayer();
    PopUpManager* popups = hud->getPopUpManager();
    TutorialManager* tutorial = hud->getTutorialManager();
    if (m_videoStage != VideoStage::None && runSteps()) return true;
    switch (m_videoStage) {
    case VideoStage::None:
        // Only before the level's words are planned, on a quiet screen, with a video ready.
        if (!m_steps.empty() || m_planned.get() == scene || !GameController::getInstance()->isVideoAdsAvailable() || (tutorial && tutorial->isShowing()) ||
            popups->getPopUpType() != POPUP_NONE || GameStateManager::getInstance()->getGameState() != GAME_STATE_PLAYING ||
            !hud->getfreeCoinsButton() || !hud->getfreeCoinsButton()->isEnabled() ||
            !hud->getfreeCoinsButton()->isVisibleInTree()) {
            return false;
        }
        m_coinsBeforeVideo = me_iCoinCount;
        planTap(centreOf(hud->getfreeCoinsButton()));
        for (int i = 0; i < 40; ++i) m_steps.push_back({Step::Wait, {}});
        m_videoStage = VideoStage::Opening;
        return true;
    case VideoStage::Opening: {
        auto* freeCoins = dynamic_cast<FreeCoinsPopUp*>(popups->getPopUp());
        if (!freeCoins) {
            m_videoStage = VideoStage::Done;
            return false;
        }
        if (!freeCoins->getWatchButton() || !freeCoins->getWatchButton()->isEnabled()) return true;
        planTap(centreOf(freeCoins->getWatchButton()));
        for (int i = 0; i < 10; ++i) m_steps.push_back({Step::Wait, {}});
        m_videoStage = VideoStage::Watching;
        return true;
    }
    case VideoStage::Watching:
        return true; // the card's own handling closes it once it has paid
    case VideoStage::Paying:
        if (popups->getPopUpType() != POPUP_NONE) return true;
        std::printf("\nautoplay: rewarded video paid %d coins at %.2f s\n", me_iCoinCount - m_coinsBeforeVideo,
                    engine::Director::getInstance()->getTotalTime());
        std::fflush(stdout);
        m_videoStage = VideoStage::Done;
        return false;
    case VideoStage::Done:
        break;
    }
    return false;
}
