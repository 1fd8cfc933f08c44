/*
 * Simulates bursts of particles: Play resets the seeded state and calls emit, which fills parts_,
 * and Update moves and ages the particles until none is left. Update then either emits again, when
 * looping, or clears playing_, which hasUpdate reports. An activity listener, held from OnEnable
 * to OnDisable, restarts a loop that has settled.
 */
#include "platform/ui/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/core/decoration.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/services/random.h"

namespace pf {

void ParticleBurst::Start() {
  if (playOnStart) Play();
}

void ParticleBurst::OnEnable() {
  calmFor_ = 0;
  if (listener_ >= 0) return;
  // Listens whether or not it is a decoration yet: the fields may be set after Add.
  listener_ = Engine::get().input().onActivity([this] {
    calmFor_ = 0;
    if (resting_) Play();
  });
}

void ParticleBurst::OnDisable() {
  // The callback captures this, so it must not stay registered once the component is disabled.
  if (listener_ >= 0) Engine::get().input().removeActivityListener(listener_);
  listener_ = -1;
}

void ParticleBurst::Play() {
  playing_ = true;
  resting_ = false;
  state_ = seed;  // the same burst every time
  emit();
  Engine::get().markDirty();
}

void ParticleBurst::Stop() {
  playing_ = false;
  resting_ = false;
  parts_.clear();
}

float ParticleBurst::random(float lo, float hi) {
  if (seed == 0) return Random::Range(lo, hi);
  // xorshift32 of its own
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return lo + (hi - lo) * float(state_ >> 8) / float(1u << 24);
}

void ParticleBurst::emit() {
  for (int i = 0; i < count; ++i) {
    Particle p;
    float a = random(0.f, 6.2831853f);
    float v = speed * random(0.35f, 1.f);
    // Positive y points down, so the subtracted part throws the burst upward: 280 at a speed of
    // 700.
    p.vel = {std::cos(a) * v, std::sin(a) * v - speed * 0.4f};
    p.life = lifetime * random(0.6f, 1.f);
    p.size = particleSize * random(0.6f, 1.3f);
    p.spin = random(-360.f, 360.f);
    // The cap keeps the index in range should a draw equal the size: with three colours, 3 becomes
    // 2.
    if (colors.empty())
      p.color = Color::white();
    else
      p.color = colors[std::min(colors.size() - 1, size_t(random(0.f, float(colors.size()))))];
    parts_.push_back(p);
  }
}

void ParticleBurst::Update() {
  float dt = Time::unscaledDeltaTime();
  calmFor_ += dt;
  for (auto& p : parts_) {
    p.age += dt;
    p.vel.y += gravity * dt;
    p.pos = p.pos + p.vel * dt;
    p.angle += p.spin * dt;
  }
  parts_.erase(std::remove_if(parts_.begin(), parts_.end(), [](const Particle& p) { return p.age >= p.life; }),
               parts_.end());
  if (parts_.empty()) {
    const bool settle = decorative && calmFor_ >= decoration::kSettleAfter;
    if (loop && !settle) {
      emit();
    } else {
      playing_ = false;
      // Only a loop rests; a single burst that has ended does not start again at the next input.
      resting_ = loop;
    }
  }
}

}  // namespace pf
