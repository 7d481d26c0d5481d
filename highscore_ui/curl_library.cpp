#include "highscore_ui/curl_library.h"

#include <string>

#include "common/log.h"

namespace mossbrick {

CurlLibrary::CurlLibrary(std::initializer_list<const char*> sonames) : library_(sonames) {
    std::string why;
    if (!library_.isOpen() || !findAll()) {
        why = library_.error();
    } else if (const CURLcode code = functions_.globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        why = "curl_global_init failed with code " + std::to_string(code);
    } else {
        usable_ = true;
        return;
    }
    logError("\nscore uploads are off: " + library_.name() + " could not be used (" + why + ")");
}

bool CurlLibrary::findAll() {
    CurlFunctions& f = functions_;
    // The first one missing stops the search and is named in the error.
    return library_.find(f.globalInit, "curl_global_init") &&
           library_.find(f.easyInit, "curl_easy_init") &&
           library_.find(f.easyCleanup, "curl_easy_cleanup") &&
           library_.find(f.easySetopt, "curl_easy_setopt") &&
           library_.find(f.easyGetinfo, "curl_easy_getinfo") &&
           library_.find(f.mimeInit, "curl_mime_init") &&
           library_.find(f.mimeFree, "curl_mime_free") &&
           library_.find(f.mimeAddpart, "curl_mime_addpart") &&
           library_.find(f.mimeName, "curl_mime_name") &&
           library_.find(f.mimeData, "curl_mime_data") &&
           library_.find(f.mimeFilename, "curl_mime_filename") &&
           library_.find(f.mimeType, "curl_mime_type") &&
           library_.find(f.multiInit, "curl_multi_init") &&
           library_.find(f.multiCleanup, "curl_multi_cleanup") &&
           library_.find(f.multiAddHandle, "curl_multi_add_handle") &&
           library_.find(f.multiRemoveHandle, "curl_multi_remove_handle") &&
           library_.find(f.multiPerform, "curl_multi_perform") &&
           library_.find(f.multiPoll, "curl_multi_poll") &&
           library_.find(f.multiWakeup, "curl_multi_wakeup") &&
           library_.find(f.multiInfoRead, "curl_multi_info_read");
}

}  // namespace mossbrick
