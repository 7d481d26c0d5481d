#pragma once
// Reads a multipart/form-data body (the game's upload form) into its parts.
// The body is whole in memory and small (the server caps it), so this is a
// plain parser over one string; anything malformed makes the whole form
// unreadable rather than half-read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mossbrick {

struct FormPart {
    std::string name;
    std::string filename;  // empty unless the part was sent as a file
    std::string content;
};

// The boundary named by a Content-Type of multipart/form-data; nullopt for
// any other type or a missing or malformed boundary.
std::optional<std::string> multipartBoundary(std::string_view contentType);

// The parts of `body` in the order they were sent; nullopt when the body is
// not a complete multipart body with that boundary.
std::optional<std::vector<FormPart>> parseMultipartForm(std::string_view boundary,
                                                        std::string_view body);

}  // namespace mossbrick
