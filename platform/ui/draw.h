// The draw list: what one frame shows, in drawing order, in design pixels. The engine
// builds it from the scene tree (parents before children, siblings in order); a front
// end's renderer turns it into pixels.
#pragma once
#include <string>
#include <vector>

#include "platform/core/types.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pf {

class Engine;
class Object;

struct DrawItem {
  enum Kind { Picture, Label, Plain } kind = Plain;
  Rect rect;            // design pixels, before rotation
  float rotation = 0;   // degrees about the rect's centre
  Color color;
  SpriteRef sprite;     // Picture
  FillMethod fillMethod = FillMethod::None;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool preserveAspect = true;
  float cornerRadius = 0;
  std::string text;     // Label; also the caption of a missing picture
  float fontSize = 0;
  bool bold = true;
  TextAlign align = TextAlign::Center;
  Color outlineColor;
  float outline = 0;
  // Who drew it: the object and which of its parts (image, label, particle n). Pairs an
  // item with the same one of the previous frame, to find what changed between them.
  const void* owner = nullptr;
  int part = 0;
  static constexpr int kImagePart = 0, kLabelPart = 1, kFirstParticle = 2;

  // Same picture on the screen: every field that reaches the pixels is equal.
  bool looksLike(const DrawItem& o) const;
};

struct DrawList {
  Color background = Color::hex(0x9fd8ef);  // letterbox bars
  std::vector<DrawItem> items;
};

void BuildDrawList(const Engine& e, DrawList& out);
// Visits drawable objects in drawing order (used for hit tests too).
void ForEachDrawn(const Engine& e, const std::function<void(Object&, float visualScale)>& fn);

}  // namespace pf
