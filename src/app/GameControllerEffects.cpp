// The star burst shown where coins land and hints reveal.
#include "app/GameController.h"
#include "popups/ComfortSettings.h"

#include "engine/render/ParticleFireworks.h"
#include "engine/render/TextureCache.h"

// Builds a brief star burst at a position inside a parent node and leaves it there to run out by
// itself. A null parent, a count of zero or less, or the reduced-motion switch ends the call
// before anything is created, so callers need not test for these. The stars shrink, spin and fall
// under gravity.
void GameController::doParticleEffect(engine::Node* parent, const engine::Vec2& position, int count) {
    if (!parent || count <= 0 || ComfortSettings::isOn(ComfortSwitch::ReducedMotion)) return;
    auto* burst = engine::ParticleFireworks::createWithTotalParticles(count);
    if (!burst) return;
    burst->setEmitterMode(engine::ParticleSystem::Mode::GRAVITY);
    burst->setBlendAdditive(true);
    burst->setTexture(engine::TextureCache::getInstance()->addImage("Star.png"));
    // At 1000 stars a second, 0.07 s gives about 70, so a larger count hardly adds to the burst.
    burst->setDuration(0.07f);
    burst->setEmissionRate(1000.0f);
    burst->setPosVar(engine::Vec2(50.0f, 0.0f));
    burst->setLife(0.2f);
    burst->setLifeVar(0.3f);
    burst->setAngle(90.0f);
    burst->setAngleVar(153.59f);
    burst->setSpeed(250.0f);
    burst->setSpeedVar(150.0f);
    burst->setGravity(engine::Vec2(0.0f, -250.0f));
    burst->setRadialAccel(0.0f);
    burst->setRadialAccelVar(0.0f);
    burst->setTangentialAccel(0.0f);
    burst->setTangentialAccelVar(0.0f);
    burst->setStartSize(30.0f);
    burst->setStartSizeVar(5.0f);
    burst->setEndSize(10.0f);
    burst->setEndSizeVar(0.0f);
    burst->setStartSpin(0.0f);
    burst->setStartSpinVar(45.15f);
    burst->setEndSpin(90.0f);
    burst->setEndSpinVar(90.0f);
    burst->setStartColor(engine::Color4F(1.0f, 1.0f, 1.0f, 1.0f));
    burst->setStartColorVar(engine::Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    // Differs from the start colour in alpha alone, so the stars fade out without changing hue.
    burst->setEndColor(engine::Color4F(1.0f, 1.0f, 1.0f, 0.0f));
    burst->setEndColorVar(engine::Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(position);
    parent->addChild(burst, 5);
}
