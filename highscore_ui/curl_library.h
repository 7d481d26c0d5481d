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

// The libcurl functions the upload client calls, each once.
#define MOSSBRICK_CURL_FUNCTIONS(F) \
    F(curl_, global_init)           \
    F(curl_, easy_init)             \
    F(curl_, easy_cleanup)          \
    F(curl_, easy_setopt)           \
    F(curl_, easy_getinfo)          \
    F(curl_, mime_init)             \
    F(curl_, mime_free)             \
    F(curl_, mime_addpart)          \
    F(curl_, mime_name)             \
    F(curl_, mime_data)             \
    F(curl_, mime_filename)         \
    F(curl_, mime_type)             \
    F(curl_, multi_init)            \
    F(curl_, multi_cleanup)         \
    F(curl_, multi_add_handle)      \
    F(curl_, multi_remove_handle)   \
    F(curl_, multi_perform)         \
    F(curl_, multi_poll)            \
    F(curl_, multi_wakeup)          \
    F(curl_, multi_info_read)

// The table of those functions, with curl.h's signatures.
struct CurlFunctions {
    MOSSBRICK_CURL_FUNCTIONS(MOSSBRICK_LIBRARY_POINTER)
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
