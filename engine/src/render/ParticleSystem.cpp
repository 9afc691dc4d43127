/*
 * Simulates particles on the CPU and draws them as textured quads in one batch. Once the node has
 * entered the scene, update() emits new particles, moves the living ones and removes the dead;
 * draw() only reads the result. emit() fixes the random choices for a particle at birth, as start
 * values and rates per second, so later setting changes to speed, size or colour affect new
 * particles only. stopSystem() ends emission but lets living particles finish, while resetSystem()
 * discards them and starts anew.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;

Color4F clamped(const Color4F& c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
            std::clamp(c.a, 0.0f, 1.0f)};
}
} // namespace

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    auto* system = new ParticleSystem();
    system->init();
    system->setTotalParticles(count);
    system->autorelease();
    return system;
}

void ParticleSystem::setTotalParticles(int count) {
    m_total = std::clamp(count, 0, 16383); // four vertices each must stay within 16-bit indices
    // New particles are appended, so lowering the limit drops the youngest at once.
    if (static_cast<int>(m_particles.size()) > m_total) m_particles.resize(m_total);
}

void ParticleSystem::stopSystem() {
    m_active = false;
    // Moves the clock to the end of the run; resetSystem() sets it back to 0.
    m_elapsed = m_duration;
    m_emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// Uniform between minus and plus `variance`: an angle of 90 with a variance of 20 falls between 70
// and 110.
float ParticleSystem::spread(float variance) {
    return variance * std::uniform_real_distribution<float>(-1.0f, 1.0f)(m_random);
}

void ParticleSystem::emit() {
    Particle p{};
    p.life = std::max(0.0f, m_life + spread(m_lifeVar));
    // A particle without life is never stored; this also protects the divisions by `p.life` below.
    if (p.life <= 0.0f) return;
    // FREE particles live in world coordinates and stay behind when the node moves; the others
    // live in node coordinates and follow it.
    const Vec2 origin = m_positionType == PositionType::FREE ? convertToWorldSpace(Vec2::ZERO) : Vec2::ZERO;
    // The origin without the position variance, because update() measures the radial direction
    // from it.
    p.start = origin;
    p.position = origin + Vec2(spread(m_posVar.x), spread(m_posVar.y));
    const float angle = (m_angle + spread(m_angleVar)) * kRadians;
    const float speed = m_speed + spread(m_speedVar);
    p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = m_radialAccel + spread(m_radialAccelVar);
    p.tangentialAccel = m_tangentialAccel + spread(m_tangentialAccelVar);
    p.size = std::max(0.0f, m_startSize + spread(m_startSizeVar));
    const float endSize = m_endSize < 0 ? p.size : std::max(0.0f, m_endSize + spread(m_endSizeVar));
    // Rates are the whole change spread over the life: from 8 to 2 in 3 seconds is -2 per second.
    p.sizeDelta = (endSize - p.size) / p.life;
    p.rotation = m_startSpin + spread(m_startSpinVar);
    p.rotationDelta = (m_endSpin + spread(m_endSpinVar) - p.rotation) / p.life;
    // Both end colours are clamped before the rate is taken, so the fade spans the whole life
    // instead of reaching its limit early.
    const Color4F start =
        clamped({m_startColor.r + spread(m_startColorVar.r), m_startColor.g + spread(m_startColorVar.g),
                 m_startColor.b + spread(m_startColorVar.b), m_startColor.a + spread(m_startColorVar.a)});
    const Color4F end = clamped({m_endColor.r + spread(m_endColorVar.r), m_endColor.g + spread(m_endColorVar.g),
                                 m_endColor.b + spread(m_endColorVar.b), m_endColor.a + spread(m_endColorVar.a)});
    p.color = start;
    p.colorDelta = {(end.r - start.r) / p.life, (end.g - start.g) / p.life, (end.b - start.b) / p.life,
                    (end.a - start.a) / p.life};
    m_particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (m_active && m_emissionRate > 0) {
        const float interval = 1.0f / m_emissionRate;
        // The counter holds time not yet spent on particles. At 10 per second, a step of 0.25 from
        // 0 emits three and leaves -0.05, which delays the next one.
        m_emitCounter += dt;
        while (static_cast<int>(m_particles.size()) < m_total && m_emitCounter > 0) {
            emit();
            // Paid even when emit() stored nothing, so the loop ends although the particle count
            // did not grow.
            m_emitCounter -= interval;
        }
        // While the system is full, time would pile up and burst out as soon as places free up; at
        // most one interval is kept.
        m_emitCounter = std::min(m_emitCounter, interval);
        m_elapsed += dt;
        // A negative duration never ends.
        if (m_duration >= 0 && m_elapsed > m_duration) stopSystem();
    }
    for (Particle& p : m_particles) {
        p.life -= dt;
        if (p.life <= 0) continue;
        Vec2 radial = p.position - p.start;
        // A particle still at its origin has no outward direction; the zero vector then gives no
        // radial or tangential push, and avoids dividing by zero.
        if (radial.lengthSquared() > 0) radial = radial / radial.length();
        const Vec2 tangential(-radial.y, radial.x);
        // Velocity first, then position with the new velocity; swapping the two lines would change
        // the paths.
        p.direction += (m_gravity + radial * p.radialAccel + tangential * p.tangentialAccel) * dt;
        p.position += p.direction * dt;
        p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        p.color = clamped({p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                           p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt});
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.life <= 0; });
    // Kept last, since removal may give up the final reference to this node.
    if (!m_active && m_particles.empty() && m_autoRemove && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToFrame, uint8_t opacity) {
    if (m_particles.empty() || opacity == 0) return;
    // FREE positions go from world to node coordinates with the node's current transform, then on
    // to the frame.
    const AffineTransform toFrame =
        m_positionType == PositionType::FREE ? nodeToFrame * getWorldToNodeTransform() : nodeToFrame;
    m_vertices.clear();
    m_indices.clear();
    const Color3B& tint = getDisplayedColor();
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const Particle& p : m_particles) {
        const float half = p.size / 2;
        const float r = -p.rotation * kRadians; // spin is clockwise on screen
        const float c = std::cos(r) * half, s = std::sin(r) * half;
        // The corners run from bottom left anticlockwise, matching `uv`. With size 8 and no
        // rotation, `c` is 4 and `s` is 0, giving (-4,-4), (4,-4), (4,4) and (-4,4).
        const Vec2 corners[4] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
        const Color4B color(static_cast<uint8_t>(p.color.r * tint.r), static_cast<uint8_t>(p.color.g * tint.g),
                            static_cast<uint8_t>(p.color.b * tint.b), static_cast<uint8_t>(p.color.a * opacity));
        // Fits 16 bits because setTotalParticles caps the count: 16383 particles make 65532
        // vertices.
        const auto first = static_cast<uint16_t>(m_vertices.size());
        for (int k = 0; k < 4; ++k)
            m_vertices.push_back({toFrame.apply(p.position + corners[k]), color, uv[k]});
        for (const int k : {0, 1, 2, 0, 2, 3})
            m_indices.push_back(static_cast<uint16_t>(first + k));
    }
    renderer.drawTriangles(m_texture.get(), m_vertices.data(), m_vertices.size(), m_indices.data(), m_indices.size(),
                           m_additive ? BlendMode::Additive : BlendMode::Normal);
}

} // namespace engine
