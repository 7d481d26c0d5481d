#pragma once
// A system library opened while the game runs rather than when it starts:
// the sound and the score upload pull in dozens of libraries (codecs, TLS,
// sound servers) that the first frame does not need, and every library
// linked at start-up costs time before the window appears and slows each
// later symbol lookup. A missing library or symbol is one log line naming
// it, and the feature it serves stays off.
#include <initializer_list>
#include <string>

namespace mossbrick {

class SharedLibrary {
  public:
    // Opens the first of `sonames` that loads (the library's run-time
    // names, newest first). Failing all, isOpen() is false and error()
    // says why.
    explicit SharedLibrary(std::initializer_list<const char*> sonames);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool isOpen() const { return handle_ != nullptr; }
    const std::string& name() const { return name_; }
    // Why the library or its last missing symbol failed; empty otherwise.
    const std::string& error() const { return error_; }

    // Sets `function` to the symbol `symbol`, or to null (and error()).
    // Returns whether it was found.
    template <typename Function>
    bool find(Function*& function, const char* symbol) {
        function = reinterpret_cast<Function*>(findSymbol(symbol));
        return function != nullptr;
    }

  private:
    void* findSymbol(const char* symbol);

    void* handle_ = nullptr;
    std::string name_;
    std::string error_;
};

}  // namespace mossbrick

// A table of a library's functions names each function once, in a list
// macro LIST(F) of F(prefix, name) entries. In the table's struct,
// LIST(MOSSBRICK_LIBRARY_POINTER) declares the member `name` with the type
// of prefix##name from the library's header; in the function that fills it,
// `true LIST(MOSSBRICK_LIBRARY_FIND)` looks each up in the SharedLibrary
// `library` into `table.name` and stops at the first one missing.
#define MOSSBRICK_LIBRARY_POINTER(prefix, name) decltype(&::prefix##name) name;
#define MOSSBRICK_LIBRARY_FIND(prefix, name) &&library.find(table.name, #prefix #name)
