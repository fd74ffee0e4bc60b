#include "nature/random_number.h"

#include <algorithm>
#include <cmath>

#include "platform/services.h"

namespace nature {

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
      double idx = std::floor(std::clamp(r, 0.0, 1.0) * double(n - 1) + 0.5);
      i = std::min(static_cast<size_t>(idx), n - 1);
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
