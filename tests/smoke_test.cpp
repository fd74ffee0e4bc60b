/*
 * Checks that the game's built-in scenes include a "Main" design.
 */
#include <gtest/gtest.h>

#include "app/game.h"

TEST(Smoke, BuiltInScenesLoad) { EXPECT_NE(app::Game::builtInScenes().find("Main"), nullptr); }
