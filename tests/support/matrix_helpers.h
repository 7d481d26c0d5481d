// Column-major 4 x 4 matrix product for the tests: out = a * b.
#pragma once

namespace mossbrick::test {

inline void multiply4(const float a[16], const float b[16], float out[16]) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            out[c * 4 + r] = 0;
            for (int k = 0; k < 4; ++k) out[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
        }
}

}  // namespace mossbrick::test
