// The shared shuffle: every value of a range once, each next value taken
// from those left at a rounded index (halves up).
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>

#include "nature/random_number.h"

using nature::randomNumber;

namespace {

std::vector<int> range(int a, int b) {
  std::vector<int> v;
  for (long long i = a; i <= b; ++i) v.push_back(int(i));
  return v;
}

// Draws from a list, counting how many were asked for.
struct Draws {
  std::vector<double> seq;
  size_t used = 0;
  std::function<double()> fn() {
    return [this] { return seq.empty() ? 0.0 : seq[used++ % seq.size()]; };
  }
};

}  // namespace

TEST(RandomNumber, IndicesRoundHalvesUpOnTheFractionItself) {
  struct Case {
    int min, max;
    std::vector<double> draws;
    std::vector<int> result;
    size_t drawn;
  } cases[] = {
      {1, 3, {0.5}, {2, 3, 1}, 2},                 // 0.5 x 2 = 1; then 0.5 x 1 rounds up
      {1, 2, {0.49999999999999994}, {1, 2}, 1},    // just below a half: down, though
                                                   // adding 0.5 to it gives exactly 1
      {1, 4, {0.25, 0.75, 0.1}, {2, 4, 1, 3}, 3},  // 0.75 -> 1, 1.5 -> 2, 0.1 -> 0
      {INT_MIN, INT_MIN + 2, {0.0}, {INT_MIN, INT_MIN + 1, INT_MIN + 2}, 2},
  };
  for (auto& c : cases) {
    Draws d{c.draws};
    EXPECT_EQ(randomNumber::generateRandom(c.min, c.max, d.fn()), c.result)
        << c.min << ".." << c.max;
    EXPECT_EQ(d.used, c.drawn) << c.min << ".." << c.max;
  }
}

TEST(RandomNumber, StrayDrawsNeverIndexOutsideThePool) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double r : {-0.5, 1.0, 7.0, std::nan(""), inf, -inf}) {
    Draws d{{r}};
    auto out = randomNumber::generateRandom(1, 12, d.fn());
    auto sorted = out;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, range(1, 12)) << r;
  }
}

TEST(RandomNumber, TheEndsOfThePoolComeUpHalfAsOften) {
  // Draws evenly spread over [0, 1): the first value of 1..12 is 1 or 12
  // with 1/22 each and any of 2..11 with 1/11.
  const int n = 22000;
  std::map<int, int> first;
  for (int k = 0; k < n; ++k) {
    double r = (k + 0.5) / n;
    Draws d{{r, 0.0}};
    ++first[randomNumber::generateRandom(1, 12, d.fn()).front()];
  }
  for (int v = 1; v <= 12; ++v) EXPECT_EQ(first[v], (v == 1 || v == 12) ? n / 22 : n / 11) << v;
  // With two left, each is taken half the time.
  std::map<int, int> pair;
  for (int k = 0; k < 1000; ++k) {
    Draws d{{(k + 0.5) / 1000}};
    ++pair[randomNumber::generateRandom(7, 8, d.fn()).front()];
  }
  EXPECT_EQ(pair[7], 500);
  EXPECT_EQ(pair[8], 500);
}
