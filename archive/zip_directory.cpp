#include "archive/zip_directory.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

namespace mossbrick {
namespace {

// Record sizes and signatures of the ZIP format.
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kLongestComment = 0xffff;
constexpr std::size_t kEntryHeaderSize = 46;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kEntrySignature = 0x02014b50;
constexpr std::size_t kZip64LocatorSize = 20;
// The file type bits of the Unix mode in an entry's external attributes.
constexpr std::uint32_t kUnixTypeMask = 0170000;
constexpr std::uint32_t kUnixSymlink = 0120000;

std::uint32_t le16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}
std::uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// A member name as it may appear in a log line: at most 60 characters,
// anything but printable ASCII shown as '?'.
std::string printable(std::string_view name) {
    std::string shown;
    for (char c : name.substr(0, 60)) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
    return "\"" + shown + (name.size() > 60 ? "...\"" : "\"");
}

ZipDirectoryVerdict refused(std::string reason) {
    return {ZipDirectoryVerdict::kRefused, std::move(reason)};
}

bool readAt(std::ifstream& in, std::uint64_t offset, std::vector<unsigned char>& out,
            std::size_t size) {
    out.resize(size);
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    return static_cast<bool>(
        in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size)));
}

}  // namespace

ZipDirectoryVerdict checkZipDirectory(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    if (fileSize < static_cast<std::streamoff>(kEndRecordSize)) return {};
    const auto size = static_cast<std::uint64_t>(fileSize);

    // The end record is the last one in the file, at most a comment's
    // length before its end; PhysicsFS takes the last signature it finds.
    const std::uint64_t tailSize = std::min<std::uint64_t>(size, kEndRecordSize + kLongestComment);
    std::vector<unsigned char> tail;
    if (!readAt(in, size - tailSize, tail, tailSize)) return refused("its end cannot be read");
    std::size_t at = tail.size() - kEndRecordSize + 1;
    bool found = false;
    while (at-- > 0) {
        if (le32(&tail[at]) == kEndSignature) {
            found = true;
            break;
        }
    }
    if (!found) return {};
    const unsigned char* end = &tail[at];
    const std::uint64_t endOffset = size - tailSize + at;

    if (endOffset >= kZip64LocatorSize) {
        std::vector<unsigned char> locator;
        if (readAt(in, endOffset - kZip64LocatorSize, locator, 4) &&
            le32(locator.data()) == kZip64LocatorSignature) {
            return refused("it is a ZIP64 archive");
        }
    }
    if (le16(end + 4) != 0 || le16(end + 6) != 0 || le16(end + 8) != le16(end + 10))
        return refused("it spans several disks");
    const std::uint32_t entries = le16(end + 10);
    const std::uint32_t directorySize = le32(end + 12);
    // Bytes in front of the ZIP (the executable) move every offset by the
    // same amount, so the directory is found from the end record backwards.
    if (directorySize > endOffset) return refused("its directory is larger than the file");
    std::vector<unsigned char> directory;
    if (!readAt(in, endOffset - directorySize, directory, directorySize))
        return refused("its directory cannot be read");

    std::size_t entryAt = 0;
    for (std::uint32_t i = 0; i < entries; ++i) {
        if (directory.size() - entryAt < kEntryHeaderSize ||
            le32(&directory[entryAt]) != kEntrySignature) {
            return refused("entry " + std::to_string(i + 1) + " of its directory is damaged");
        }
        const unsigned char* entry = &directory[entryAt];
        const std::size_t nameLength = le16(entry + 28);
        const std::size_t recordSize =
            kEntryHeaderSize + nameLength + le16(entry + 30) + le16(entry + 32);
        if (directory.size() - entryAt < recordSize)
            return refused("entry " + std::to_string(i + 1) + " of its directory is cut off");
        const std::string_view name(reinterpret_cast<const char*>(entry + kEntryHeaderSize),
                                    nameLength);
        // Whatever system made the entry: PhysicsFS reads the link from most.
        if (((le32(entry + 38) >> 16) & kUnixTypeMask) == kUnixSymlink)
            return refused("it holds a symbolic link, " + printable(name));
        entryAt += recordSize;
    }
    return {ZipDirectoryVerdict::kSound, {}};
}

}  // namespace mossbrick
