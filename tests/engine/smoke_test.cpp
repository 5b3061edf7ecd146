/*
 * Advances a new world by one step and expects one counted frame.
 */
#include <gtest/gtest.h>
#include "engine/scene/world.hpp"
TEST(Smoke, Steps) { kv::World w; w.Step(); EXPECT_EQ(w.FrameCount(), 1u); }
