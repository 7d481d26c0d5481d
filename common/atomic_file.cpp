#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace mossbrick {

bool writeFileAtomically(const std::filesystem::path& path, std::string_view data) {
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ("." + path.filename().string() + ".XXXXXX")).string();

    int fd = mkstemp(pattern.data());
    if (fd < 0) return false;

    bool ok = true;
    std::size_t written = 0;
    while (ok && written < data.size()) {
        ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n <= 0) {
            ok = false;
        } else {
            written += static_cast<std::size_t>(n);
        }
    }
    // Files we replace are ordinary user files: readable by others as before.
    if (ok) ok = fchmod(fd, 0644) == 0;
    if (ok) ok = fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok) ok = std::rename(pattern.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(pattern.c_str());
    return ok;
}

}  // namespace mossbrick
