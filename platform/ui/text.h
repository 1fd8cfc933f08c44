// Text: a label drawn in the game's font, centred in its object's rectangle by default,
// with an outline so it reads on any background.
#pragma once
#include <string>

#include "platform/ui/graphic.h"

namespace pf {

enum class TextAlign { Left, Center, Right };

class Text : public Graphic {
  PF_COMPONENT(Text)
 public:
  Text() { raycastTarget = false; }
  explicit Text(std::string t, float size = 48) : text(std::move(t)), fontSize(size) { raycastTarget = false; }
  std::string text;
  float fontSize = 48;  // design pixels
  bool bold = true;
  TextAlign align = TextAlign::Center;
  Color outlineColor = Color::hex(0x3a2a55, 0.85f);
  float outline = 3;  // design pixels; 0 for none
  void setText(std::string t);
};

}  // namespace pf
