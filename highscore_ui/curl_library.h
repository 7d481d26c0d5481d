#pragma once
// libcurl opened when the first score upload starts instead of linked into
// the game: the library brings some two dozen others (TLS, Kerberos, LDAP,
// SSH, RTMP) whose loading and constructors would otherwise run before the
// first frame of every session, for an upload most sessions never make.
// The upload client reaches libcurl only through this table; curl's header
// is read for its types and constants alone.
#include <curl/curl.h>

#include <initializer_list>

#include "common/shared_library.h"

namespace mossbrick {

// The libcurl functions the upload client calls, with curl.h's signatures.
struct CurlFunctions {
    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_init) easyInit;
    decltype(&curl_easy_cleanup) easyCleanup;
    decltype(&curl_easy_setopt) easySetopt;
    decltype(&curl_easy_getinfo) easyGetinfo;
    decltype(&curl_mime_init) mimeInit;
    decltype(&curl_mime_free) mimeFree;
    decltype(&curl_mime_addpart) mimeAddpart;
    decltype(&curl_mime_name) mimeName;
    decltype(&curl_mime_data) mimeData;
    decltype(&curl_mime_filename) mimeFilename;
    decltype(&curl_mime_type) mimeType;
    decltype(&curl_multi_init) multiInit;
    decltype(&curl_multi_cleanup) multiCleanup;
    decltype(&curl_multi_add_handle) multiAddHandle;
    decltype(&curl_multi_remove_handle) multiRemoveHandle;
    decltype(&curl_multi_perform) multiPerform;
    decltype(&curl_multi_poll) multiPoll;
    decltype(&curl_multi_wakeup) multiWakeup;
    decltype(&curl_multi_info_read) multiInfoRead;
};

// The run-time name of the libcurl the game is built against (Debian's
// libcurl4, the OpenSSL flavour).
inline constexpr const char* kCurlLibraryName = "libcurl.so.4";

class CurlLibrary {
  public:
    // Opens the first of `sonames` that loads, finds every function of the
    // table and runs curl_global_init, which is not safe beside other
    // threads: make it on the toolkit's thread before any upload runs. A
    // library that is missing, lacks a function or fails its set-up is one
    // line in the error log naming it and why, and functions() is null.
    explicit CurlLibrary(std::initializer_list<const char*> sonames = {kCurlLibraryName});
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    // The filled table, or null when the library cannot be used.
    const CurlFunctions* functions() const { return usable_ ? &functions_ : nullptr; }

  private:
    bool findAll();

    SharedLibrary library_;
    CurlFunctions functions_{};
    bool usable_ = false;
};

}  // namespace mossbrick
