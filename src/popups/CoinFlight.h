#pragma once

#include "engine/base/Types.h"

namespace engine {
class Node;
}

/// How a flight of coins runs; the defaults are those of the reward pop-ups.
struct CoinFlightOptions {
    int coinCount = 20;
    /// Added to each coin sprite's own scale.
    float scaleBonus = 0.2f;
    /// Coin i becomes visible over i times this many seconds.
    float fadeStep = 0.04f;
    /// Seconds of the curve to the counter.
    float flightTime = 0.5f;
    /// How far left of the straight line the curve bends.
    float bend = 200.0f;
    /// Particles of the burst at the counter.
    int particles = 5;
    /// Each arriving coin dispatches "UpdateCoins".
    bool dispatchUpdateCoins = true;
    int zOrder = 5;
};

/// Returns the coin counter in world units: 150 left of the safe area's right edge, on its top edge.
engine::Vec2 getCoinCounterPoint();

/// Flies coins ("coins.png") on `host` from `start` to `target` (both in `host`'s space) along cubic Bezier
/// curves; each arriving coin plays the coin sound, bursts particles at the target and, when asked, dispatches
/// "UpdateCoins". Returns the seconds until the last coin arrives.
float runCoinFlight(engine::Node* host, const engine::Vec2& start, const engine::Vec2& target,
                    const CoinFlightOptions& options = {});

/// Adds `coins` to the balance in memory, stores it under the native int "Coins" and flushes the store.
void payCoins(int coins);
