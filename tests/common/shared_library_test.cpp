/*
 * Opens a library from a list of candidate names and looks up functions in it, with the C library
 * as the one that exists. A failed open names each candidate in its error, and a failed find
 * leaves the caller's pointer null.
 */
#include "common/shared_library.h"

#include <gtest/gtest.h>


namespace mossbrick {
namespace {

TEST(SharedLibraryTest, FallsBackToTheNextNameAndFindsItsFunctions) {
    SharedLibrary library({"libmossbrick-none.so.9", "libc.so.6"});
    ASSERT_TRUE(library.isOpen()) << library.error();
    EXPECT_EQ(library.name(), "libc.so.6");
    std::size_t (*length)(const char*) = nullptr;
    ASSERT_TRUE(library.find(length, "strlen"));
    EXPECT_EQ(length("moss"), 4u);
}

TEST(SharedLibraryTest, MissingLibraryOrSymbolIsNamedAndLeavesNull) {
    SharedLibrary missing({"libmossbrick-none.so.9", "libmossbrick-none.so.8"});
    EXPECT_FALSE(missing.isOpen());
    EXPECT_NE(missing.error().find("libmossbrick-none.so.9"), std::string::npos);
    EXPECT_NE(missing.error().find("libmossbrick-none.so.8"), std::string::npos);
    // Starts out non-null, so the null check below proves that the failed find wrote to it.
    void (*function)() = reinterpret_cast<void (*)()>(1);
    EXPECT_FALSE(missing.find(function, "strlen"));
    EXPECT_EQ(function, nullptr);

    SharedLibrary libc({"libc.so.6"});
    EXPECT_FALSE(libc.find(function, "mossbrick_no_such_function"));
    EXPECT_EQ(function, nullptr);
    EXPECT_NE(libc.error().find("mossbrick_no_such_function"), std::string::npos);
}

}  // namespace
}  // namespace mossbrick
