// The shared shuffle: every integer of a closed range once, in an order
// drawn from the game's random source.
#pragma once

#include <functional>
#include <vector>

namespace platform {
class Random;
}

namespace nature {

class randomNumber {
 public:
  // The integers min..max (both included), each once. Each next value is
  // taken from those left at index round(r * (left - 1)), halves up, so the
  // two ends of what is left come up half as often as the values between.
  // min > max gives an empty list and draws nothing.
  static std::vector<int> generateRandom(int min, int max, const std::function<double()>& draw);
  static std::vector<int> generateRandom(int min, int max, platform::Random& random);
};

}  // namespace nature
