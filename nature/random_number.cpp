#include "nature/random_number.h"

#include <algorithm>
#include <cmath>

#include "platform/services.h"

namespace nature {

namespace {

// Halves up, decided on the fraction itself: floor(x + 0.5) would round
// 0.49999999999999994 up, since that sum comes out as exactly 1.
size_t roundHalfUp(double x) {
  double whole = std::floor(x);
  return static_cast<size_t>(whole) + (x - whole >= 0.5 ? 1 : 0);
}

}  // namespace

std::vector<int> randomNumber::generateRandom(int min, int max,
                                              const std::function<double()>& draw) {
  std::vector<int> pool, out;
  if (min > max) return out;
  // 64-bit count: the full signed 32-bit range must not overflow.
  long long count = static_cast<long long>(max) - min + 1;
  pool.reserve(static_cast<size_t>(count));
  for (long long v = min; v <= max; ++v) pool.push_back(static_cast<int>(v));
  out.reserve(pool.size());
  while (!pool.empty()) {
    size_t n = pool.size();
    size_t i = 0;
    if (n > 1) {
      double r = draw ? draw() : 0.0;
      // A source that strays outside [0, 1) must not index outside the pool.
      if (!(r >= 0.0)) r = 0.0;  // also NaN
      if (r > 1.0) r = 1.0;
      i = std::min(roundHalfUp(r * double(n - 1)), n - 1);
    }
    out.push_back(pool[i]);
    pool.erase(pool.begin() + static_cast<long>(i));
  }
  return out;
}

std::vector<int> randomNumber::generateRandom(int min, int max, platform::Random& random) {
  return generateRandom(min, max, [&random] { return random.next(); });
}

}  // namespace nature
