/*
 * Builds an Engine and runs one frame of a sixtieth of a second, passing if neither step crashes.
 */
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
TEST(Smoke, Builds) { engine::Engine e; e.Step(1.f/60); }
