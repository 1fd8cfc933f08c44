// FrameGate: holds a new frame back while the pictures it needs decode on the loader's
// workers, so the screen shows the last frame a little longer instead of stalling in
// one long frame. Bounded: after kMaxWait seconds the frame is drawn anyway, and what
// is still decoding is then waited for on the render thread.
#pragma once

namespace pf {

class FrameGate {
 public:
  static constexpr double kMaxWait = 0.25;

  // Whether to draw the frame now, at time `now` (seconds on any steady clock), given
  // whether its pictures are ready.
  bool open(bool ready, double now) {
    if (!ready && since_ < 0) since_ = now;
    if (ready || now - since_ >= kMaxWait) {
      since_ = -1;
      return true;
    }
    return false;
  }
  bool holding() const { return since_ >= 0; }

 private:
  double since_ = -1;  // when the frame held back was first asked for; <0: none
};

}  // namespace pf
