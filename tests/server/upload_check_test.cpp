#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "server/upload_check.h"

namespace mossbrick {
namespace {

TEST(UploadCheck, Utf8Validation) {
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"plain", true},
        {"Zoë 名前 😀", true},
        {"\xed\x9f\xbf", true},       // U+D7FF, last before the surrogates
        {"\xf4\x8f\xbf\xbf", true},   // U+10FFFF
        {"\x80", false},              // stray continuation byte
        {"\xc3", false},              // cut short
        {"\xe0\x80\xaf", false},      // over-long '/'
        {"\xed\xa0\x80", false},      // surrogate U+D800
        {"\xf4\x90\x80\x80", false},  // beyond U+10FFFF
        {"\xff", false},
    };
    for (const auto& [text, valid] : cases) EXPECT_EQ(isValidUtf8(text), valid) << text;
}

}  // namespace
}  // namespace mossbrick
