#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <random>
#include <vector>

namespace engine {

/// A gravity-mode particle emitter drawing one textured quad per particle.
///
/// Particles are born at the emitter's position (plus variance) at the emission rate for `duration` seconds
/// (-1 = for ever), fly at `speed` along `angle` (degrees, 90 = up) under gravity and radial/tangential
/// acceleration, and blend from start to end size, spin and colour over their life. Random draws come from a
/// seeded generator, so a run is repeatable.
class ParticleSystem : public Node {
public:
    /// Where live particles are kept: in the world (they stay when the emitter moves) or relative to the emitter.
    enum class PositionType { FREE, RELATIVE, GROUPED };
    /// Emitter mode (only gravity is offered).
    enum class Mode { GRAVITY };
    /// `duration` value that emits for ever; an end size of -1 keeps the start size.
    static constexpr float DURATION_INFINITY = -1.0f;

    /// Returns a new autoreleased emitter of at most `count` live particles.
    static ParticleSystem* createWithTotalParticles(int count);

    /// Sets the emitter mode.
    void setEmitterMode(Mode mode) { m_mode = mode; }
    /// Sets the particle picture (null draws plain squares).
    void setTexture(Texture* texture) { m_texture = texture; }
    /// Returns the particle picture.
    Texture* getTexture() const { return m_texture.get(); }
    /// Blends additively (glow) instead of normally.
    void setBlendAdditive(bool additive) { m_additive = additive; }
    /// Returns true when blending additively.
    bool isBlendAdditive() const { return m_additive; }
    /// Removes the emitter from its parent once it has stopped and its last particle has died.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemove = remove; }
    /// Returns true when the emitter removes itself when finished.
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }
    /// Sets where live particles are kept.
    void setPositionType(PositionType type) { m_positionType = type; }
    /// Sets the number of live particles allowed.
    void setTotalParticles(int count);
    /// Returns the number of live particles allowed.
    int getTotalParticles() const { return m_total; }
    /// Returns the number of live particles.
    int getParticleCount() const { return static_cast<int>(m_particles.size()); }
    /// Returns true while emitting.
    bool isActive() const { return m_active; }
    /// Stops emitting; live particles finish their lives.
    void stopSystem();
    /// Kills every particle and starts emitting again from the beginning.
    void resetSystem();
    /// Reseeds the random generator.
    void setRandomSeed(unsigned seed) { m_random.seed(seed); }

#define LEXAVO_PARTICLE_PROPERTY(Type, name, Name)                                                                     \
    /** Sets this emission parameter (see the class comment). */ void set##Name(Type value) {                          \
        m_##name = value;                                                                                              \
    }                                                                                                                  \
    /** Returns this emission parameter. */ Type get##Name() const {                                                   \
        return m_##name;                                                                                               \
    }
    LEXAVO_PARTICLE_PROPERTY(float, duration, Duration)
    LEXAVO_PARTICLE_PROPERTY(float, emissionRate, EmissionRate)
    LEXAVO_PARTICLE_PROPERTY(Vec2, posVar, PosVar)
    LEXAVO_PARTICLE_PROPERTY(float, life, Life)
    LEXAVO_PARTICLE_PROPERTY(float, lifeVar, LifeVar)
    LEXAVO_PARTICLE_PROPERTY(float, angle, Angle)
    LEXAVO_PARTICLE_PROPERTY(float, angleVar, AngleVar)
    LEXAVO_PARTICLE_PROPERTY(float, speed, Speed)
    LEXAVO_PARTICLE_PROPERTY(float, speedVar, SpeedVar)
    LEXAVO_PARTICLE_PROPERTY(Vec2, gravity, Gravity)
    LEXAVO_PARTICLE_PROPERTY(float, radialAccel, RadialAccel)
    LEXAVO_PARTICLE_PROPERTY(float, radialAccelVar, RadialAccelVar)
    LEXAVO_PARTICLE_PROPERTY(float, tangentialAccel, TangentialAccel)
    LEXAVO_PARTICLE_PROPERTY(float, tangentialAccelVar, TangentialAccelVar)
    LEXAVO_PARTICLE_PROPERTY(float, startSize, StartSize)
    LEXAVO_PARTICLE_PROPERTY(float, startSizeVar, StartSizeVar)
    LEXAVO_PARTICLE_PROPERTY(float, endSize, EndSize)
    LEXAVO_PARTICLE_PROPERTY(float, endSizeVar, EndSizeVar)
    LEXAVO_PARTICLE_PROPERTY(float, startSpin, StartSpin)
    LEXAVO_PARTICLE_PROPERTY(float, startSpinVar, StartSpinVar)
    LEXAVO_PARTICLE_PROPERTY(float, endSpin, EndSpin)
    LEXAVO_PARTICLE_PROPERTY(float, endSpinVar, EndSpinVar)
    LEXAVO_PARTICLE_PROPERTY(Color4F, startColor, StartColor)
    LEXAVO_PARTICLE_PROPERTY(Color4F, startColorVar, StartColorVar)
    LEXAVO_PARTICLE_PROPERTY(Color4F, endColor, EndColor)
    LEXAVO_PARTICLE_PROPERTY(Color4F, endColorVar, EndColorVar)
#undef LEXAVO_PARTICLE_PROPERTY

    /// Emits and moves the particles by `dt` seconds.
    void update(float dt) override;
    /// Starts the per-frame update.
    void onEnter() override;
    /// Draws the particles.
    void draw(Renderer& renderer, const AffineTransform& nodeToFrame, uint8_t opacity) override;

protected:
    ParticleSystem() = default;

private:
    struct Particle {
        Vec2 position, start, direction;
        float radialAccel, tangentialAccel;
        float size, sizeDelta, rotation, rotationDelta, life;
        Color4F color, colorDelta;
    };
    void emit();
    float spread(float variance);

    Mode m_mode = Mode::GRAVITY;
    RefPtr<Texture> m_texture;
    bool m_additive = false;
    bool m_autoRemove = false;
    PositionType m_positionType = PositionType::FREE;
    int m_total = 0;
    bool m_active = true;
    float m_elapsed = 0.0f;
    float m_emitCounter = 0.0f;
    std::vector<Particle> m_particles;
    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;
    std::minstd_rand m_random{20240611u};

    float m_duration = DURATION_INFINITY, m_emissionRate = 10.0f;
    Vec2 m_posVar;
    float m_life = 1.0f, m_lifeVar = 0.0f, m_angle = 90.0f, m_angleVar = 0.0f, m_speed = 0.0f, m_speedVar = 0.0f;
    Vec2 m_gravity;
    float m_radialAccel = 0, m_radialAccelVar = 0, m_tangentialAccel = 0, m_tangentialAccelVar = 0;
    float m_startSize = 10, m_startSizeVar = 0, m_endSize = -1, m_endSizeVar = 0;
    float m_startSpin = 0, m_startSpinVar = 0, m_endSpin = 0, m_endSpinVar = 0;
    Color4F m_startColor = Color4F::WHITE, m_startColorVar{0, 0, 0, 0}, m_endColor = Color4F::WHITE,
            m_endColorVar{0, 0, 0, 0};
};

} // namespace engine
