#pragma once
// A quaternion compared with its four expected components.
#include <gtest/gtest.h>

namespace mossbrick {

inline void expectQuat(const float q[4], float x, float y, float z, float w) {
    EXPECT_NEAR(q[0], x, 1e-4f);
    EXPECT_NEAR(q[1], y, 1e-4f);
    EXPECT_NEAR(q[2], z, 1e-4f);
    EXPECT_NEAR(q[3], w, 1e-4f);
}

}  // namespace mossbrick
