// ParticleBurst: a UI particle effect started on demand (confetti, sparkles). Particles
// fly out from the object's centre, fall and fade; they are drawn above the object.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/types.h"
#include "platform/ui/sprite.h"

namespace pf {

class ParticleBurst : public Component {
 public:
  struct Particle {
    Vec2 pos, vel;
    float age = 0, life = 1, size = 24, spin = 0, angle = 0;
    Color color;
  };
  int count = 40;
  float lifetime = 1.6f;
  float speed = 700;  // design px per second
  float gravity = 900;
  float particleSize = 28;
  bool loop = false;      // emit a new burst when the last one ends
  // A decoration of our own (see platform/core/decoration.h): a looping one stops after
  // the burst that ends once nobody has touched the screen for a while, and bursts again
  // at the next input.
  bool decorative = false;
  bool playOnStart = false;
  SpriteRef sprite;       // none: coloured squares
  // 0: scatter by the shared random source; otherwise by a sequence of its own from this
  // seed, so that decoration never shifts the draws the game's logic makes.
  std::uint32_t seed = 0;
  std::vector<Color> colors{Color::hex(0xff5d8f), Color::hex(0xffd23f), Color::hex(0x3bceac), Color::hex(0x5e60ce)};

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  const std::vector<Particle>& particles() const { return parts_; }

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  std::shared_ptr<Component> clone() const override {
    auto c = std::make_shared<ParticleBurst>(*this);
    c->listener_ = -1;  // a copy listens for itself once enabled
    return c;
  }
  const char* typeName() const override { return "ParticleBurst"; }
  bool hasUpdate() const override { return playing_; }
  bool decorates() const override { return decorative; }
  // A settled decoration, waiting for the next input to burst again.
  bool resting() const { return resting_; }

 private:
  void emit();
  float random(float lo, float hi);
  bool playing_ = false;
  bool resting_ = false;
  double calmFor_ = 0;  // real seconds without input (decorations)
  int listener_ = -1;
  std::uint32_t state_ = 0;
  std::vector<Particle> parts_;
};

}  // namespace pf
