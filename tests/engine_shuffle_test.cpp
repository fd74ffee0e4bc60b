// The shuffle the tile swaps deal with.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>

#include "nature/random_number.h"
#include "platform/fakes.h"

using nature::randomNumber;

TEST(Shuffle, DrawsTable) {
  struct Case {
    int min, max;
    std::vector<double> draws;
    std::vector<int> want;
    int drawsUsed;
  };
  const std::vector<Case> cases = {
      {3, 3, {0.7}, {3}, 0},                        // one value: nothing to draw
      {5, 4, {0.7}, {}, 0},                         // an empty range
      {-2, 1, {0}, {-2, -1, 0, 1}, 3},              // r = 0: ascending
      {1, 4, {0.999999}, {4, 3, 2, 1}, 3},          // r just below 1: descending
      {1, 4, {0.5}, {3, 2, 4, 1}, 3},               // halves round up: 1.5 -> 2, 0.5 -> 1
      {1, 5, {0.3, 0.9, 0.1}, {2, 5, 1, 3, 4}, 4},  // 1.2 -> 1, 2.7 -> 3, 0.2 -> 0, 0.3 -> 0
      {INT_MAX - 1, INT_MAX, {0.9}, {INT_MAX, INT_MAX - 1}, 1},
  };
  for (auto& c : cases) {
    platform::FakeRandom r;
    r.setSequence(c.draws);
    EXPECT_EQ(randomNumber::generateRandom(c.min, c.max, r), c.want) << c.min << ".." << c.max;
    EXPECT_EQ(r.draws, c.drawsUsed) << c.min << ".." << c.max;
  }
}

TEST(Shuffle, EveryValueOnceWhateverTheDraws) {
  platform::FakeRandom r;  // its own repeatable pseudo-random draws
  std::vector<int> sorted(12);
  std::iota(sorted.begin(), sorted.end(), 1);
  for (int run = 0; run < 50; ++run) {
    auto v = randomNumber::generateRandom(1, 12, r);
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, sorted);
  }
  // A source that strays outside [0, 1) still indexes inside the pool.
  auto v = randomNumber::generateRandom(1, 3, [] { return 7.0; });
  EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
}
