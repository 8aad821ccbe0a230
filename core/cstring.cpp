/*
 * Text sits in one owned buffer with its byte count, terminator included, kept beside it; the two
 * change together, so no buffer means capacity 0. Allocate() and SetText() put a new buffer in
 * place, while Assign() only fills the present one and cuts what does not fit. The copying paths
 * run through Allocate() and Assign(), so a copy keeps the capacity and not just the text.
 */
#include "core/cstring.h"

#include <cstring>
#include <new>
#include <utility>

namespace nv7 {

CString::CString(std::int32_t capacity, const char* text) {
    if (Allocate(capacity) && text != nullptr) Assign(text);
}

CString::CString(const char* text) {
    SetText(text);
}

CString::CString(const CString& other) {
    if (Allocate(other.capacity_)) Assign(other.GetText());
}

CString& CString::operator=(const CString& other) {
    if (this != &other) {
        // The copy is complete before the old buffer goes. If it could not be allocated, this
        // string ends up without a buffer too.
        CString copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CString::CString(CString&& other) noexcept
    : buffer_(std::move(other.buffer_)), capacity_(std::exchange(other.capacity_, 0)) {}

CString& CString::operator=(CString&& other) noexcept {
    if (this != &other) {
        buffer_ = std::move(other.buffer_);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

void CString::Free() {
    buffer_.reset();
    capacity_ = 0;
}

bool CString::Allocate(std::int32_t capacity) {
    Free();
    if (capacity <= 0) return false;
    buffer_.reset(new (std::nothrow) char[static_cast<std::size_t>(capacity)]);
    if (!buffer_) return false;
    buffer_[0] = '\0';
    capacity_ = capacity;
    return true;
}

bool CString::SetText(const char* text) {
    if (text == nullptr) {
        Free();
        return false;
    }
    std::size_t length = std::strlen(text);
    // The length plus terminator must fit the signed 32-bit capacity, so 2147483646 bytes is the
    // longest text taken.
    if (length >= static_cast<std::size_t>(INT32_MAX)) {
        Free();
        return false;
    }
    // Copy before the old buffer goes: the text may be this string's own.
    std::unique_ptr<char[]> fresh(new (std::nothrow) char[length + 1]);
    if (!fresh) {
        Free();
        return false;
    }
    std::memcpy(fresh.get(), text, length + 1);
    buffer_ = std::move(fresh);
    capacity_ = static_cast<std::int32_t>(length + 1);
    return true;
}

bool CString::Assign(const char* text) {
    if (!buffer_ || text == nullptr) return false;
    // Allocate() and SetText() never leave a buffer with capacity 0, so this cannot wrap. Capacity
    // 5 given "abcdef" keeps "abcd".
    std::size_t limit = static_cast<std::size_t>(capacity_) - 1;
    std::size_t length = 0;
    while (length < limit && text[length] != '\0')
        ++length;
    // The ranges may overlap, and the terminator goes in only after the source bytes have been
    // moved.
    std::memmove(buffer_.get(), text, length);
    buffer_[length] = '\0';
    return true;
}

}  // namespace nv7
