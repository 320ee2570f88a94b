#include "os/DynamicLibrary.h"

#include <dlfcn.h>

#include "os/Utf.h"

namespace kv::os {

DynamicLibrary::~DynamicLibrary() { Close(); }

bool DynamicLibrary::Open(const std::u16string& path, std::string* why)
{
    Close();
    handle_ = ::dlopen(Utf16ToUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr && why != nullptr) {
        const char* reason = ::dlerror();
        *why = reason != nullptr ? reason : "unknown error";
    }
    return handle_ != nullptr;
}

void* DynamicLibrary::Symbol(const char* name) const { return handle_ ? ::dlsym(handle_, name) : nullptr; }

void DynamicLibrary::Close()
{
    if (handle_)
        ::dlclose(handle_);
    handle_ = nullptr;
}

void KeepThisLibraryLoaded()
{
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&KeepThisLibraryLoaded), &info) == 0 || info.dli_fname == nullptr)
        return;
    // A reference taken with RTLD_NODELETE marks the loaded library as never
    // to be unloaded; RTLD_NOLOAD loads nothing new.
    ::dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace kv::os
