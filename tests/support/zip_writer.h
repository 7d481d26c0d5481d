#pragma once
// Writes small ZIP files for the archive tests: stored (uncompressed)
// members, optionally behind a prefix of other bytes (as the game's ZIP
// sits behind its executable), and optionally a member whose directory
// entry promises more bytes than the file holds.
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace mossbrick::testing {

class ZipWriter {
  public:
    void add(std::string name, std::string data) {
        members_.push_back({std::move(name), std::move(data), 0});
    }
    // A member made on Unix and marked as a symbolic link to `target`.
    void addSymlink(std::string name, std::string target) {
        members_.push_back({std::move(name), std::move(target), 0, kUnixSymlinkAttributes});
    }
    // A member whose headers claim `claimedSize` bytes while only `data`
    // follows; it is written last, so the claimed bytes run past the end.
    void addTruncated(std::string name, std::string data, std::uint32_t claimedSize) {
        truncated_ = {std::move(name), std::move(data), claimedSize};
        hasTruncated_ = true;
    }

    std::string bytes(const std::string& prefix = {}) const {
        std::string out = prefix;
        std::string directory;
        std::vector<Member> all = members_;
        if (hasTruncated_) all.push_back(truncated_);
        for (const Member& m : all) {
            const std::uint32_t size =
                m.claimedSize ? m.claimedSize : static_cast<std::uint32_t>(m.data.size());
            const std::uint32_t crc =
                static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(m.data.data()),
                                                 static_cast<uInt>(m.data.size())));
            const std::uint32_t offset = static_cast<std::uint32_t>(out.size() - prefix.size());
            put32(out, 0x04034b50);
            put16(out, 20), put16(out, 0), put16(out, 0), put16(out, 0), put16(out, 0x21);
            put32(out, crc), put32(out, size), put32(out, size);
            put16(out, static_cast<std::uint16_t>(m.name.size())), put16(out, 0);
            out += m.name;
            out += m.data;

            put32(directory, 0x02014b50);
            // Version made by: 2.0, on MS-DOS (0) or Unix (3) for a link.
            put16(directory, m.externalAttributes ? 0x0314 : 20);
            put16(directory, 20), put16(directory, 0), put16(directory, 0);
            put16(directory, 0), put16(directory, 0x21);
            put32(directory, crc), put32(directory, size), put32(directory, size);
            put16(directory, static_cast<std::uint16_t>(m.name.size()));
            put16(directory, 0), put16(directory, 0), put16(directory, 0), put16(directory, 0);
            put32(directory, m.externalAttributes), put32(directory, offset);
            directory += m.name;
        }
        const std::uint32_t directoryOffset =
            static_cast<std::uint32_t>(out.size() - prefix.size());
        out += directory;
        put32(out, 0x06054b50);
        put16(out, 0), put16(out, 0);
        put16(out, static_cast<std::uint16_t>(all.size()));
        put16(out, static_cast<std::uint16_t>(all.size()));
        put32(out, static_cast<std::uint32_t>(directory.size()));
        put32(out, directoryOffset);
        put16(out, 0);
        return out;
    }

    void write(const std::string& path, const std::string& prefix = {}) const {
        std::ofstream(path, std::ios::binary) << bytes(prefix);
    }

  private:
    // Unix mode 0120777 (a link) in the high half of the attributes.
    static constexpr std::uint32_t kUnixSymlinkAttributes = 0120777u << 16;
    struct Member {
        std::string name, data;
        std::uint32_t claimedSize;
        std::uint32_t externalAttributes = 0;
    };
    static void put16(std::string& s, std::uint16_t v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>(v >> 8);
    }
    static void put32(std::string& s, std::uint32_t v) {
        put16(s, static_cast<std::uint16_t>(v & 0xFFFF));
        put16(s, static_cast<std::uint16_t>(v >> 16));
    }
    std::vector<Member> members_;
    Member truncated_;
    bool hasTruncated_ = false;
};

}  // namespace mossbrick::testing
