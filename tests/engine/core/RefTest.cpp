#include "engine/core/Ref.h"

#include <gtest/gtest.h>

TEST(Ref, Placeholder) { SUCCEED(); }
