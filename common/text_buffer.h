#pragma once
// Fixed text buffers of the stored records (options, highscore entries): a
// buffer is read up to its NUL or its end, whichever comes first, and written
// with at most size - 1 characters plus NUL. Bytes after the NUL are left as
// they are, because the files keep them.
#include <cstddef>
#include <string>
#include <string_view>

namespace mossbrick {

std::string readTextBuffer(const char* buffer, std::size_t size);
void writeTextBuffer(char* buffer, std::size_t size, std::string_view text);

template <std::size_t N>
std::string readText(const char (&buffer)[N]) {
    return readTextBuffer(buffer, N);
}

template <std::size_t N>
void writeText(char (&buffer)[N], std::string_view text) {
    writeTextBuffer(buffer, N, text);
}

}  // namespace mossbrick
