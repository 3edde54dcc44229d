#pragma once
// A fixture whose test plays in a fresh game world from before the fixture's members (its scene)
// are made.
#include <gtest/gtest.h>

#include "tests/support/FreshWorld.h"

class FreshWorldTest : public ::testing::Test {
protected:
    FreshWorldTest() { UseFreshWorld(); }
};
