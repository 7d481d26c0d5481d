#include "archive/resource_archive.h"

#include <physfs.h>
#include <sys/stat.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "archive/picture.h"
#include "archive/zip_directory.h"
#include "common/checked_file.h"
#include "common/log.h"

namespace mossbrick {

ResourceArchive* resourceArchive = nullptr;

namespace {

std::string_view withoutLeadingSlashes(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return path;
}

struct FileCloser {
    void operator()(PHYSFS_File* file) const { PHYSFS_close(file); }
};

}  // namespace

ResourceArchive::ResourceArchive(const char* argv0, const std::string& archivePath) {
    // Both results are deliberately ignored: without an archive every read
    // fails later and each loader falls back in its own way.
    PHYSFS_init(argv0);
    struct stat info;
    const bool folder = stat(archivePath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    if (!folder) {
        // A FIFO would hang the mount and a device feed it without end.
        const CheckedFile check = checkRegularFile(archivePath);
        if (check.unreadable()) {
            logError(unreadableFileLine(archivePath, check, "the game runs without its data."));
            return;
        }
    }
    if (!folder && stat(archivePath.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        // PhysicsFS trusts the directory it mounts (see zip_directory.h):
        // a damaged one is refused here, once, with one line.
        const ZipDirectoryVerdict verdict = checkZipDirectory(archivePath);
        if (verdict.kind == ZipDirectoryVerdict::kRefused) {
            logError("\n the data archive in " + archivePath + " is damaged (" + verdict.reason +
                     "); the game runs without its data.");
            return;
        }
        archiveBytes_ = static_cast<std::uint64_t>(info.st_size);
    }
    PHYSFS_mount(archivePath.c_str(), nullptr, 1);
}

ResourceArchive::~ResourceArchive() {
    PHYSFS_deinit();
}

bool ResourceArchive::readFile(std::string_view path, std::string& out) const {
    const std::string member(withoutLeadingSlashes(path));
    if (PHYSFS_getRealDir(member.c_str()) == nullptr) return false;
    std::unique_ptr<PHYSFS_File, FileCloser> file(PHYSFS_openRead(member.c_str()));
    if (!file) return false;
    const PHYSFS_sint64 length = PHYSFS_fileLength(file.get());
    if (length < 0) return false;
    // The length is what the directory claims. No member of a file of
    // archiveBytes_ can unpack to more than deflate's largest ratio allows,
    // and none of the game's is near kLargestMember.
    const auto claimed = static_cast<std::uint64_t>(length);
    if (claimed > kLargestMember || (archiveBytes_ > 0 && claimed > archiveBytes_ * 1032 + 1024)) {
        logError("\n data archive member " + member + " claims " + std::to_string(claimed) +
                 " bytes, more than the archive can hold; not read.");
        return false;
    }
    // Memory grows with the bytes that really arrive, not with the claim.
    std::string bytes;
    constexpr std::size_t kPiece = 64 * 1024;
    while (bytes.size() < claimed) {
        const std::size_t want = std::min<std::uint64_t>(kPiece, claimed - bytes.size());
        const std::size_t had = bytes.size();
        bytes.resize(had + want);
        const PHYSFS_sint64 got = PHYSFS_readBytes(file.get(), bytes.data() + had, want);
        bytes.resize(had + static_cast<std::size_t>(std::max<PHYSFS_sint64>(got, 0)));
        if (got < static_cast<PHYSFS_sint64>(want)) break;
    }
    // A truncated or damaged archive can deliver fewer bytes than the
    // directory promised; half a picture or half a list is no member.
    if (bytes.size() != claimed) return false;
    out = std::move(bytes);
    return true;
}

std::vector<std::string> splitListFile(std::string_view text, int count) {
    std::vector<std::string> entries(count > 0 ? static_cast<std::size_t>(count) : 0);
    std::size_t start = 0;
    for (auto& entry : entries) {
        if (start >= text.size()) break;
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        entry.assign(text.substr(start, end - start));
        start = end + 1;
    }
    return entries;
}

std::optional<std::vector<std::string>> ResourceArchive::readListFile(std::string_view path,
                                                                      int count) const {
    std::string text;
    if (!readFile(path, text)) return std::nullopt;
    return splitListFile(text, count);
}

std::optional<RgbaPicture> ResourceArchive::loadRgbaImage(std::string_view path) const {
    std::string bytes;
    if (!readFile(path, bytes)) return std::nullopt;
    return decodeRgbaPicture(bytes, withoutLeadingSlashes(path));
}

bool parseXmlDocument(std::string_view text, tinyxml2::XMLDocument& document) {
    document.Parse(text.data(), text.size());
    if (document.Error()) {
        // Documents parsed from memory have no name, hence the empty first
        // value of this library-style line.
        char line[1024];
        std::snprintf(line, sizeof line, "Error in %s: %s\n", "", document.ErrorStr());
        logConsole(line);
        return false;
    }
    return true;
}

bool ResourceArchive::loadXmlDocument(std::string_view path,
                                      tinyxml2::XMLDocument& document) const {
    std::string text;
    if (!readFile(path, text)) return false;
    return parseXmlDocument(text, document);
}

std::string ownExecutablePath(const char* argv0) {
    struct stat info;
    if (argv0 != nullptr && *argv0 != '\0' && stat(argv0, &info) == 0 && S_ISREG(info.st_mode)) {
        return argv0;
    }
    return "/proc/self/exe";
}

}  // namespace mossbrick
