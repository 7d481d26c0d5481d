#pragma once
// What the record's layout tells about the bytes of options.dat beyond the
// offsets: which bytes are bools.
#include <cstddef>
#include <span>

namespace mossbrick {

// The offsets of every bool member, in file order.
std::span<const std::size_t> boolMemberOffsets();

// Turns every bool byte of a 980-byte record image into 0 or 1 (any non-zero
// byte is on). A file can hold anything there, and a bool that is neither
// 0 nor 1 makes every later read of the member undefined.
void normaliseBoolBytes(unsigned char* image);

}  // namespace mossbrick
