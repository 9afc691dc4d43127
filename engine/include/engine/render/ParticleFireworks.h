#pragma once

#include "engine/render/ParticleSystem.h"

namespace engine {

/// A particle emitter preset as a fountain of sparks shot upwards and falling back; every parameter can be changed.
class ParticleFireworks : public ParticleSystem {
public:
    /// Returns a new autoreleased fireworks emitter of at most `count` live particles.
    static ParticleFireworks* createWithTotalParticles(int count);

protected:
    ParticleFireworks() = default;
};

} // namespace engine
