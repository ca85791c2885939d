// Whole notches of a mouse wheel out of its angle deltas: one notch is 120, touchpads send it in
// smaller pieces, which add up until they make one.
#pragma once

namespace velquor {

class WheelNotches {
  public:
    // The whole notches `angle_delta` completes (negative: towards the user).
    int take(int angle_delta) {
        angle_ += angle_delta;
        const int steps = angle_ / 120;
        angle_ -= steps * 120;
        return steps;
    }

  private:
    int angle_ = 0;
};

}  // namespace velquor
