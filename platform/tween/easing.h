// Easing curves as pure functions of normalised time t in [0, 1].
#pragma once

namespace pf {

enum class Ease { Default, Linear, InQuad, OutQuad, InOutQuad, OutCubic, InBack, OutBack, OutBounce, InOutBounce };

// The default curve is out-quad.
float Evaluate(Ease e, float t);

}  // namespace pf
