// The look of the game in one place: palette, corner radii, text sizes and the
// minimum touch size that every scene builder uses.
#pragma once
#include "platform/core/types.h"

namespace style {

inline constexpr float kMinTouch = 120;  // design pixels: the smallest button side
inline constexpr float kCorner = 28;
inline constexpr float kTitleSize = 84;
inline constexpr float kLabelSize = 52;
inline constexpr float kSmallSize = 36;
inline constexpr float kKeypadDigitSize = 76;

inline constexpr pf::Color kBars = pf::Color::hex(0x7cc6e8);       // letterbox bars
inline constexpr pf::Color kPanel = pf::Color::hex(0xfff6e0);      // cards and panels
inline constexpr pf::Color kShade = pf::Color::hex(0x1d1033, 0.55f);  // behind modal panels
inline constexpr pf::Color kInk = pf::Color::hex(0x3a2a55);        // dark text
inline constexpr pf::Color kTextLight = pf::Color::white();
inline constexpr pf::Color kGreen = pf::Color::hex(0x4cc26b);
inline constexpr pf::Color kBlue = pf::Color::hex(0x3d8bfd);
inline constexpr pf::Color kOrange = pf::Color::hex(0xff9f1c);
inline constexpr pf::Color kPink = pf::Color::hex(0xff6fae);
inline constexpr pf::Color kPurple = pf::Color::hex(0x8e6cef);
inline constexpr pf::Color kYellow = pf::Color::hex(0xffd23f);
inline constexpr pf::Color kRed = pf::Color::hex(0xf25c54);
// Behind what a child types and is answered in red, green or white (a bill's payment):
// near black, so that all three read clearly on it.
inline constexpr pf::Color kDisplayPlate = pf::Color::hex(0x17121f);

}  // namespace style
