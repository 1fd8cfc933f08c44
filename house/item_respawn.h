// ItemRespawn: one falling item of the catching game. It falls at the game's speed;
// touching the basket (any object whose tag contains "Basket") counts it, touching
// anything else (the floor) just sends it up again. Every restart raises the speed.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/object.h"
#include "platform/physics/physics.h"

class CollectItems;

class ItemRespawn : public pf::Component {
  PF_COMPONENT(ItemRespawn)
 public:
  int ItemIndex = 0;  // 0: the wrong item; the wanted one is GameVariables' current item
  std::vector<pf::Ref<pf::Object>> SpawnPoints;

  static constexpr int kCatchSound = 16;
  static constexpr int kWrongSound = 15;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(pf::Collider2D& other) override;

  // Back to a spawn point (the first N-1 of N; with one, that one; with none, where the
  // item started), upright, falling again, a little faster.
  void Respawn();
  bool moving() const { return Move; }

 private:
  pf::Task pauseAndGo();

  int ScreenNo = 0;
  bool Move = true;
  int ButtonIndex = kCatchSound;
  pf::Ref<CollectItems> game_;  // looked up once, again if it went
  pf::Vec3 start_;
  bool hasStart_ = false;
};
