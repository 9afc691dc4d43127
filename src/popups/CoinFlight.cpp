/*
 * Animates coins flying to the counter and, separately, adds coins to the stored balance.
 * runCoinFlight changes no balance and payCoins shows nothing, so a caller that wants both must
 * call both. The flight leaves its work to actions on the coin sprites and returns at once with
 * its duration.
 */
#include "popups/CoinFlight.h"

#include "app/GameController.h"
#include "app/Globals.h"
#include "popups/ComfortSettings.h"

#include "engine/actions/BezierTo.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Preferences.h"

engine::Vec2 getCoinCounterPoint() {
    const engine::Rect safe = engine::Director::getInstance()->getSafeAreaRect();
    return {safe.getMaxX() - 150.0f, safe.getMaxY()};
}

float runCoinFlight(engine::Node* host, const engine::Vec2& start, const engine::Vec2& target,
                    const CoinFlightOptions& options) {
    if (!host) return 0.0f;
    engine::BezierConfig curve;
    curve.controlPoint1 = start;
    // The midpoint moved left by the bend: from (0, 0) to (400, 600) with bend 200 it is (0, 300).
    curve.controlPoint2 = (start + target) * 0.5f - engine::Vec2(options.bend, 0.0f);
    curve.endPosition = target;
    // With reduced motion the coins stay unseen and all arrive on the next frame: the same calls, no flight.
    const bool still = ComfortSettings::isOn(ComfortSwitch::ReducedMotion);
    const float fadeStep = still ? 0.0f : options.fadeStep, flightTime = still ? 0.0f : options.flightTime;
    // The coins are the host's children, so a host that goes mid-flight takes them and their calls along.
    for (int i = 0; i < options.coinCount; ++i) {
        auto* coin = engine::Sprite::create("coins.png");
        if (!coin) continue;
        coin->setScale(coin->getScale() + options.scaleBonus);
        coin->setPosition(start);
        coin->setOpacity(0);
        host->addChild(coin, options.zOrder);
        // Without motion all coins land together, so only the first one plays the sound.
        const bool sound = !still || i == 0;
        // Target and options are captured as copies, because the caller's objects may be gone when
        // the coin lands.
        auto arrive = [host, coin, target, options, sound] {
            GameController* game = GameController::getInstance();
            if (sound) game->playSFX("Sound/sfx_coin_collect.mp3");
            coin->removeFromParent();
            game->doParticleEffect(host, target, options.particles);
            if (options.dispatchUpdateCoins)
                engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("UpdateCoins");
        };
        if (still) {
            coin->runAction(engine::CallFunc::create(arrive));
            continue;
        }
        coin->runAction(engine::Sequence::create(engine::FadeIn::create(i * fadeStep),
                                                 engine::BezierTo::create(flightTime, curve),
                                                 engine::CallFunc::create(arrive)));
    }
    // The last coin has the longest fade: the defaults give 19 * 0.04 + 0.5 = 1.26 seconds, and
    // reduced motion gives 0.
    return (options.coinCount - 1) * fadeStep + flightTime;
}

void payCoins(int coins) {
    // The new total is stored, not the amount added: 120 and a payment of 30 store 150. No
    // "UpdateCoins" is sent from here.
    me_iCoinCount += coins;
    auto* prefs = engine::Preferences::getInstance();
    prefs->setIntegerForKey("Coins", me_iCoinCount);
    prefs->flush();
}
