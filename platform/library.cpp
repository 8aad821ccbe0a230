#include "platform/library.h"

#include <dlfcn.h>

namespace nv7::platform {

Library& Library::operator=(Library&& other) noexcept {
    if (this != &other) {
        Close();
        m_handle = other.m_handle;
        other.m_handle = nullptr;
    }
    return *this;
}

bool Library::Open(const std::filesystem::path& path) {
    Close();
    m_error.clear();
    // A path with a slash keeps dlopen from searching the system's folders for a file of the
    // same name.
    const std::filesystem::path full = path.has_parent_path() ? path : "./" / path;
    m_handle = dlopen(full.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* why = dlerror();
        m_error = why ? why : "cannot be loaded";
        return false;
    }
    return true;
}

void Library::Close() {
    if (m_handle) dlclose(m_handle);
    m_handle = nullptr;
}

void* Library::FindSymbol(std::string_view name) {
    if (!m_handle) return nullptr;
    dlerror();
    void* address = dlsym(m_handle, std::string(name).c_str());
    if (!address) {
        const char* why = dlerror();
        m_error = why ? why : std::string(name) + ": no such export";
    }
    return address;
}

}  // namespace nv7::platform
