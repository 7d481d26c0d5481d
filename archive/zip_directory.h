#pragma once
// A look at a ZIP's central directory before PhysicsFS mounts it. PhysicsFS
// trusts the directory: an entry marked as a symbolic link whose target has
// a component starting with a dot (such as "data/.x") makes its path
// resolution loop for ever inside the first look-up of that member, so a
// damaged or crafted archive would hang the game at start-up. The game's own
// archive holds plain files and folders only; anything else is refused here.
#include <string>

namespace mossbrick {

struct ZipDirectoryVerdict {
    enum Kind {
        kNoArchive,  // no end-of-directory record: not a ZIP at all
        kSound,      // every entry is a plain file or folder
        kRefused,    // damaged or holding what the game's archive never holds
    };
    Kind kind = kNoArchive;
    std::string reason;  // for kRefused: what is wrong, for the log line
};

// Reads the end of the file (a ZIP may sit behind other bytes, as the
// game's sits behind its executable) and walks its central directory the
// way PhysicsFS finds it.
ZipDirectoryVerdict checkZipDirectory(const std::string& file);

}  // namespace mossbrick
