#pragma once
// Saving the player's files (options, highscores, the HTML pages): the data
// goes to a temporary file in the same folder, is flushed to disk, and only
// then renamed over the old file. A crash, a full disk or an unwritable
// folder therefore never leaves a half-written or empty file behind.
//
// The temporary file is ".<name>.XXXXXX" beside the file. A save that was
// killed before its rename leaves one behind; the next save of the same file
// removes those (only names of that pattern that no running save holds).
// A path that is a symbolic link is written through to the file it names.
#include <filesystem>
#include <string_view>

namespace mossbrick {

// Returns false (and leaves any old file untouched) when the data could not
// be written in full.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view data);

}  // namespace mossbrick
