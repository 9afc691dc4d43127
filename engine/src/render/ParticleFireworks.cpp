/*
 * Builds a particle system preset that emits without end, upwards in a cone of 20 degrees to
 * either side, while gravity pulls the particles back down.
 */
#include "engine/render/ParticleFireworks.h"

namespace engine {

ParticleFireworks* ParticleFireworks::createWithTotalParticles(int count) {
    auto* system = new ParticleFireworks();
    system->init();
    system->setTotalParticles(count);
    system->setDuration(DURATION_INFINITY);
    system->setGravity({0, -90});
    system->setAngle(90);
    system->setAngleVar(20);
    system->setSpeed(180);
    system->setSpeedVar(50);
    system->setLife(3.5f);
    system->setLifeVar(1);
    system->setStartSize(8);
    system->setStartSizeVar(2);
    // A negative end size makes emit() keep each particle's starting size.
    system->setEndSize(-1);
    system->setStartColor({0.5f, 0.5f, 0.5f, 1});
    system->setStartColorVar({0.5f, 0.5f, 0.5f, 0.1f});
    system->setEndColor({0.1f, 0.1f, 0.1f, 0.2f});
    system->setEndColorVar({0.1f, 0.1f, 0.1f, 0.2f});
    // Divided by the mean life, so births balance deaths near `count`: 350 particles give 100 per
    // second.
    system->setEmissionRate(static_cast<float>(count) / 3.5f);
    system->autorelease();
    return system;
}

} // namespace engine
