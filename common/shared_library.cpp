#include "common/shared_library.h"

#include <dlfcn.h>

namespace mossbrick {

SharedLibrary::SharedLibrary(std::initializer_list<const char*> sonames) {
    for (const char* soname : sonames) {
        // Local: the library's symbols stay out of the global scope, so the
        // libraries loaded after it (a GL driver) do not search them.
        handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (handle_) {
            name_ = soname;
            error_.clear();
            return;
        }
        const char* why = dlerror();
        if (!error_.empty()) error_ += "; ";
        error_ += why ? why : soname;
    }
    if (sonames.size() > 0) name_ = *sonames.begin();
}

SharedLibrary::~SharedLibrary() {
    if (handle_) dlclose(handle_);
}

void* SharedLibrary::findSymbol(const char* symbol) {
    if (!handle_) return nullptr;
    dlerror();
    void* found = dlsym(handle_, symbol);
    if (!found) {
        const char* why = dlerror();
        error_ = why ? why : std::string(symbol) + " not found in " + name_;
    }
    return found;
}

}  // namespace mossbrick
