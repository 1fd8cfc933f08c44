// The two glide-back pieces. DragObjects are the car-wash tools: named "Soap" or
// "Brush", they play their sound on every drag move and stop it when let go.
// DragObject2 is the same piece without sounds (the puzzle pieces carry it).
#pragma once
#include "garage/garage_support.h"
#include <string>

#include "garage/glide_back_piece.h"

class DragObjects : public GlideBackPiece {
  MD_GARAGE_COMPONENT(DragObjects)
 public:
  DragObjects() = default;
  DragObjects(const DragObjects& o) = default;

 protected:
  void onGrab(bool tookStart) override;
  void onMove() override;
  void onLetGo() override;

 private:
  // "Soap" or "Brush" by the image's object name; empty for any other name.
  std::string sound() const;
};

class DragObject2 : public GlideBackPiece {
  MD_GARAGE_COMPONENT(DragObject2)
 public:
  DragObject2() = default;
  DragObject2(const DragObject2& o) = default;
};
