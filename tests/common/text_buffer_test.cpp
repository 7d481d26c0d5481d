#include <gtest/gtest.h>

#include <cstring>

#include "common/text_buffer.h"

namespace mossbrick {
namespace {

TEST(TextBuffer, ReadsUpToTheNulOrTheEndAndWritesWithinTheSize) {
    char full[5] = {'a', 'b', 'c', 'd', 'e'};  // no NUL at all, as a damaged file may hold
    EXPECT_EQ(readText(full), "abcde");

    char name[8];
    std::memset(name, 'x', sizeof name);
    writeText(name, "a much longer name");
    EXPECT_EQ(readText(name), "a much ");
    EXPECT_EQ(name[7], '\0');

    writeText(name, "ab");
    EXPECT_EQ(readText(name), "ab");
    EXPECT_EQ(name[3], 'u') << "bytes after the NUL stay as they were";
}

}  // namespace
}  // namespace mossbrick
