#include "platform/ui/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/services/random.h"

namespace pf {

void ParticleBurst::Start() {
  if (playOnStart) Play();
}

void ParticleBurst::Play() {
  playing_ = true;
  emit();
  Engine::get().markDirty();
}

void ParticleBurst::Stop() {
  playing_ = false;
  parts_.clear();
}

void ParticleBurst::emit() {
  for (int i = 0; i < count; ++i) {
    Particle p;
    float a = Random::Range(0.f, 6.2831853f);
    float v = speed * Random::Range(0.35f, 1.f);
    p.vel = {std::cos(a) * v, std::sin(a) * v - speed * 0.4f};
    p.life = lifetime * Random::Range(0.6f, 1.f);
    p.size = particleSize * Random::Range(0.6f, 1.3f);
    p.spin = Random::Range(-360.f, 360.f);
    p.color = colors.empty() ? Color::white() : colors[size_t(Random::Range(0, int(colors.size())))];
    parts_.push_back(p);
  }
}

void ParticleBurst::Update() {
  float dt = Time::unscaledDeltaTime();
  for (auto& p : parts_) {
    p.age += dt;
    p.vel.y += gravity * dt;
    p.pos = p.pos + p.vel * dt;
    p.angle += p.spin * dt;
  }
  parts_.erase(std::remove_if(parts_.begin(), parts_.end(), [](const Particle& p) { return p.age >= p.life; }),
               parts_.end());
  if (parts_.empty()) {
    if (loop)
      emit();
    else
      playing_ = false;
  }
}

}  // namespace pf
