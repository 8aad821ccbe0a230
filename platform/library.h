#pragma once
// Shared libraries loaded at run time: open one by path, find an exported symbol by name,
// close it. Failures come back as none with the system's reason.

#include <filesystem>
#include <string>
#include <string_view>

namespace nv7::platform {

class Library {
public:
    Library() = default;
    ~Library() { Close(); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    Library(Library&& other) noexcept : m_handle(other.m_handle) { other.m_handle = nullptr; }
    Library& operator=(Library&& other) noexcept;

    // Opens the library; false (and Error() says why) when it cannot be loaded.
    bool Open(const std::filesystem::path& path);
    void Close();
    bool IsOpen() const { return m_handle != nullptr; }
    // The address of an exported symbol; none when the library is closed or lacks it.
    void* FindSymbol(std::string_view name);
    const std::string& Error() const { return m_error; }

private:
    void* m_handle = nullptr;
    std::string m_error;
};

}  // namespace nv7::platform
