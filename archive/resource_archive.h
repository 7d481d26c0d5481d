#pragma once
// The read-only data archive: the ZIP appended to the game's own executable,
// mounted through PhysicsFS, with the readers every subsystem uses for its
// members: whole files as bytes, list files as slots, images as RGBA pixels
// and XML documents. It knows no toolkit and no OpenGL: the toolkit image
// is made in ui/ (widget_image.h), the texture upload in render/
// (texture_upload.h).
//
// Archive paths are relative, use forward slashes and start with "data/"
// (the music list is "music/music.xml"); leading slashes are ignored.
// Members are read whole into memory on every request and never cached.
// Nothing is ever written through the archive.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archive/rgba_picture.h"

namespace tinyxml2 {
class XMLDocument;
}

namespace mossbrick {

class ResourceArchive {
  public:
    // Starts PhysicsFS with the program's first argument and appends the
    // file (or folder) at archivePath to its search path. A file without an
    // archive is not reported here: it shows up as failing reads later. A
    // file whose ZIP directory is damaged is not mounted at all, with one
    // line in the error log (PhysicsFS could hang on it); so is a path that
    // names no folder and no regular file that can be read (a FIFO, a
    // device, a file without read permission).
    // PhysicsFS state is global, so only one archive may exist at a time.
    ResourceArchive(const char* argv0, const std::string& archivePath);
    // Shuts PhysicsFS down.
    ~ResourceArchive();
    ResourceArchive(const ResourceArchive&) = delete;
    ResourceArchive& operator=(const ResourceArchive&) = delete;

    // Reads the whole member into out and returns true. On any failure
    // (not found, cannot open, fewer bytes read than the member's length,
    // a length beyond kLargestMember or beyond what the archive's file can
    // hold, which is logged) returns false and leaves out unchanged.
    bool readFile(std::string_view path, std::string& out) const;

    // Reads a list file: exactly `count` entries, entry i being line i
    // without its line feed (a last line without line feed counts, missing
    // lines are empty, a carriage return stays in the entry). Nothing when
    // the file cannot be read.
    std::optional<std::vector<std::string>> readListFile(std::string_view path, int count) const;

    // Decodes a PNG or JPEG member (see picture.h) into R, G, B, A bytes,
    // rows top to bottom. Nothing when the member is missing, undecodable,
    // too large or without pixels.
    std::optional<RgbaPicture> loadRgbaImage(std::string_view path) const;

    // Parses an XML member into the caller's document. A missing member
    // returns false silently; a syntax error writes "Error in %s: %s\n"
    // (empty document name, TinyXML's description) to the console log and
    // returns false.
    bool loadXmlDocument(std::string_view path, tinyxml2::XMLDocument& document) const;

    // No member of the game's archive comes near this (the largest is a
    // few hundred kilobytes).
    static constexpr std::uint64_t kLargestMember = 64ull << 20;

  private:
    std::uint64_t archiveBytes_ = 0;  // size of the mounted file; 0 for a folder
};

// Splits list-file text into exactly `count` entries (see readListFile).
std::vector<std::string> splitListFile(std::string_view text, int count);

// Parses XML text into the document as loadXmlDocument does, error line
// included.
bool parseXmlDocument(std::string_view text, tinyxml2::XMLDocument& document);

// The program's one archive, created at start-up and destroyed by the quit
// routine; null when none exists. Readers test it before use.
extern ResourceArchive* resourceArchive;

// The file that carries the program's data: the first argument when it
// names an existing file, otherwise /proc/self/exe (a game started through
// PATH only sees its bare name as first argument).
std::string ownExecutablePath(const char* argv0);

}  // namespace mossbrick
