#pragma once
// Shared libraries loaded at run time: open one by path, find an exported symbol by name,
// close it. Failures come back as none with the system's reason.
//
// A file is checked before the system's loader sees it (platform/shared_object_check.h): one cut
// short or damaged in its headers, segments or dynamic section is refused with what is wrong
// instead of being mapped.

#include <cstdint>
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

    // A larger file is refused unread.
    static constexpr std::uintmax_t kMaxFileSize = 256u << 20;

    // Opens the library; false (and Error() says why) when it fails the check or cannot be
    // loaded.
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
