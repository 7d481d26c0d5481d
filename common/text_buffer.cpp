/*
 * Copies text out of and into char buffers of known size, where stored text may fill the buffer
 * without a NUL.
 */
#include "common/text_buffer.h"

#include <cstring>

namespace mossbrick {

std::string readTextBuffer(const char* buffer, std::size_t size) {
    const void* nul = std::memchr(buffer, '\0', size);
    std::size_t length = nul ? static_cast<const char*>(nul) - buffer : size;
    return std::string(buffer, length);
}

void writeTextBuffer(char* buffer, std::size_t size, std::string_view text) {
    // For size 0, size - 1 would wrap round to a huge length.
    if (size == 0) return;
    std::size_t length = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

}  // namespace mossbrick
