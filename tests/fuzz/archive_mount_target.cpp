// The data archive as a damaged or hostile file may hold it: mounted the way
// the game mounts its own executable, every member listed and read whole,
// and the members the game reads by name loaded with their loaders.
#include <physfs.h>
#include <sys/mman.h>
#include <tinyxml2.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "archive/resource_archive.h"
#include "common/log.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

// Every file below `folder`, at most `limit` of them and 16 folders deep (a
// crafted directory may claim millions, or folders without a name).
void listMembers(const std::string& folder, std::vector<std::string>& out, std::size_t limit,
                 int depth = 0) {
    if (depth > 16) return;
    char** names = PHYSFS_enumerateFiles(folder.c_str());
    if (names == nullptr) return;
    for (char** name = names; *name != nullptr && out.size() < limit; ++name) {
        if (**name == '\0') continue;
        const std::string path = folder.empty() ? *name : folder + "/" + *name;
        PHYSFS_Stat info;
        if (PHYSFS_stat(path.c_str(), &info) == 0) continue;
        if (info.filetype == PHYSFS_FILETYPE_DIRECTORY) {
            listMembers(path, out, limit, depth + 1);
        } else {
            out.push_back(path);
        }
    }
    PHYSFS_freeList(names);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mossbrick::LogCapture quiet;
    const int fd = memfd_create("mossbrick", MFD_CLOEXEC);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(write(fd, data, size) == static_cast<ssize_t>(size));
    {
        const std::string path = "/proc/self/fd/" + std::to_string(fd);
        mossbrick::ResourceArchive archive("mossbrick", path);
        std::vector<std::string> members;
        listMembers("", members, 256);
        for (const std::string& member : members) {
            std::string bytes;
            if (archive.readFile(member, bytes)) FUZZ_CHECK(bytes.size() <= size * 1100 + 1024);
        }
        (void)archive.readListFile("data/sounds.dat", 15);
        tinyxml2::XMLDocument document;
        (void)archive.loadXmlDocument("data/sky_arctic.xml", document);
        (void)archive.loadRgbaImage("data/mossbrick_splashscreen.jpg");
    }
    close(fd);
    return 0;
}
