#pragma once
// The one formatter for texts whose format may come from a data file (messages used as
// formats, labels). It knows the conversions the game uses, %d %i %u %x %X %c %s and %%, with
// the flags '-', '0', '+', ' ' and '#', a width, a precision (the most bytes of a %s, the fewest
// digits of a number) and the length modifiers 'h' (16 bits) and 'l' (no change).
//
// Arguments travel as a typed list, so the formatter never reads an argument that was not
// passed and never reads one as the wrong type: a conversion with no argument left, or with an
// argument of the other kind (a number for %s, a text for %d), renders nothing and still uses
// up its argument. Output never runs past the buffer and is always terminated; a text cut at
// the buffer's end never keeps the first half of a double-byte Big5 character.

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace nv7 {

class FormatArg {
public:
    enum class Kind : std::uint8_t { Signed, Unsigned, Text };

    template <std::integral T>
    FormatArg(T value) {  // NOLINT(google-explicit-constructor): built from argument lists
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            signed_ = value;
        } else {
            kind_ = Kind::Unsigned;
            unsigned_ = value;
        }
    }
    template <class E>
    requires std::is_enum_v<E> FormatArg(E value)
        : FormatArg(static_cast<std::underlying_type_t<E>>(value)) {}
    // A null text renders as an empty one.
    FormatArg(const char* text) : kind_(Kind::Text), text_(text), length_(kUnknownLength) {}
    FormatArg(char* text) : FormatArg(static_cast<const char*>(text)) {}
    FormatArg(std::string_view text)
        : kind_(Kind::Text), text_(text.data()), length_(text.size()) {}
    FormatArg(std::nullptr_t) : FormatArg(static_cast<const char*>(nullptr)) {}
    // Other pointers would otherwise turn into bools.
    template <class T>
    FormatArg(const T*) = delete;

    Kind kind() const { return kind_; }
    std::int64_t AsSigned() const { return signed_; }
    std::uint64_t AsUnsigned() const { return unsigned_; }
    const char* Text() const { return text_; }
    // The text's length when it is known, else kUnknownLength (zero-terminated).
    std::size_t TextLength() const { return length_; }

    static constexpr std::size_t kUnknownLength = static_cast<std::size_t>(-1);

private:
    Kind kind_ = Kind::Signed;
    std::int64_t signed_ = 0;
    std::uint64_t unsigned_ = 0;
    const char* text_ = nullptr;
    std::size_t length_ = 0;
};

// Formats into out[0 .. size): at most size - 1 bytes and a terminating zero (nothing at all
// when size is 0). A null format gives an empty text. Returns the number of bytes written
// before the terminator.
std::size_t FormatText(char* out, std::size_t size, const char* format,
                       std::span<const FormatArg> args);

template <class... Args>
std::size_t FormatInto(char* out, std::size_t size, const char* format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatText(out, size, format, list);
}

template <std::size_t N, class... Args>
std::size_t FormatInto(std::array<char, N>& out, const char* format, const Args&... args) {
    return FormatInto(out.data(), N, format, args...);
}

}  // namespace nv7
