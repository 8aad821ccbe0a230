#pragma once
// A heap string with a fixed capacity. The text is zero-terminated and holds at most
// capacity - 1 bytes; texts are Big5 bytes and are cut byte by byte, as the game does.

#include <cstdint>
#include <memory>

namespace nv7 {

class CString {
public:
    CString() = default;
    // Allocate(capacity), then Assign(text) when a text is given.
    CString(std::int32_t capacity, const char* text);
    // A buffer exactly as long as the text.
    explicit CString(const char* text);
    // A buffer of the other string's capacity holding a copy of its text.
    CString(const CString& other);
    CString& operator=(const CString& other);
    CString(CString&& other) noexcept;
    CString& operator=(CString&& other) noexcept;
    virtual ~CString() = default;

    // Replaces the buffer by `capacity` bytes holding an empty text; false (and no buffer) when
    // capacity <= 0 or the allocation fails.
    bool Allocate(std::int32_t capacity);
    // Replaces the buffer by one of exactly the text's length + 1 bytes holding it; false (and
    // no buffer) for a null text or a failed allocation. The text may lie in this string.
    bool SetText(const char* text);
    // Copies the text into the buffer, cut to capacity - 1 bytes; false without a buffer or
    // for a null text. The text may lie in this string.
    bool Assign(const char* text);

    // The text, "" when there is no buffer.
    const char* GetText() const { return buffer_ ? buffer_.get() : ""; }
    char* GetBuffer() { return buffer_.get(); }
    std::int32_t GetCapacity() const { return capacity_; }

private:
    void Free();

    std::unique_ptr<char[]> buffer_;
    std::int32_t capacity_ = 0;
};

}  // namespace nv7
