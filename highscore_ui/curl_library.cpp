/*
 * Opens libcurl, fills the function table and initialises the library; a failure at any stage is
 * logged and leaves the object unusable.
 */
#include "highscore_ui/curl_library.h"

#include <string>

#include "common/log.h"

namespace mossbrick {

CurlLibrary::CurlLibrary(std::initializer_list<const char*> sonames) : library_(sonames) {
    std::string why;
    // The lookup runs only on an open library.
    if (!library_.isOpen() || !findAll()) {
        why = library_.error();
    } else if (const CURLcode code = functions_.global_init(CURL_GLOBAL_DEFAULT);
               code != CURLE_OK) {
        why = "curl_global_init failed with code " + std::to_string(code);
    } else {
        // Set last, so functions() never hands out a partly filled table.
        usable_ = true;
        return;
    }
    logError("\nscore uploads are off: " + library_.name() + " could not be used (" + why + ")");
}

bool CurlLibrary::findAll() {
    SharedLibrary& library = library_;
    CurlFunctions& table = functions_;
    // The first one missing stops the search and is named in the error.
    return true MOSSBRICK_CURL_FUNCTIONS(MOSSBRICK_LIBRARY_FIND);
}

}  // namespace mossbrick
