/*
 * Walks a printf-style format once from left to right, pairing each known conversion with the next
 * typed argument. FormatText() parses the flags, width and precision into a Conversion and passes
 * it to a routine for signed, unsigned or text values; the number routines meet in PutNumber(),
 * which settles sign, zeros and padding. Every byte goes through Output, which drops what does not
 * fit, so the routines need no space checks of their own. Finish() writes the terminator and must
 * be the last call.
 */
#include "core/format.h"

#include <algorithm>

namespace nv7 {
namespace {

// Widths and precisions from a data file are clamped: no buffer is nearly this long.
constexpr std::size_t kMaxField = 4096;

// Once a byte is refused the length stays at the capacity, so all later bytes are refused too and
// the result is a plain prefix of the full text.
class Output {
public:
    // One byte is held back for the terminator. Finish() writes that byte in any case, so
    // FormatText() must turn size 0 away before making an Output.
    Output(char* out, std::size_t size) : out_(out), capacity_(size == 0 ? 0 : size - 1) {}

    void Put(char c) {
        if (length_ < capacity_) {
            out_[length_++] = c;
        } else {
            truncated_ = true;
        }
    }
    void Put(const char* text, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            Put(text[i]);
    }
    void Repeat(char c, std::size_t count) {
        // Stopping at the first refused byte spares the rest of a wide padding run.
        for (std::size_t i = 0; i < count && !truncated_; ++i)
            Put(c);
    }

    std::size_t Finish() {
        // Only a cut text is trimmed; one that fitted keeps its bytes as given, even a lone lead
        // byte at the end.
        if (truncated_) length_ = WholeCharacters();
        out_[length_] = '\0';
        return length_;
    }

private:
    // The length up to the end of the last complete Big5 character.
    std::size_t WholeCharacters() const {
        // The scan starts at the front because a Big5 trail byte can have the value of a lead
        // byte, so the last byte alone does not tell which it is. A4 A4 A4 steps from 0 to 2,
        // finds a lead without its partner and returns 2.
        std::size_t i = 0;
        while (i < length_) {
            auto byte = static_cast<unsigned char>(out_[i]);
            bool lead = byte >= 0x81 && byte <= 0xFE;
            if (!lead) {
                ++i;
            } else if (i + 1 < length_) {
                i += 2;
            } else {
                return i;
            }
        }
        return length_;
    }

    char* out_;
    std::size_t capacity_;
    std::size_t length_ = 0;
    bool truncated_ = false;
};

// One parsed conversion, made anew for each '%' so that no flag carries over. hasPrecision is kept
// apart from the value because "%.0d" and "%d" treat a zero differently.
struct Conversion {
    bool left = false;
    bool zero = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool half = false;  // 'h': the value is 16 bits
    std::size_t width = 0;
    bool hasPrecision = false;
    std::size_t precision = 0;
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Leaves p on the first byte that is not a digit. No digits give 0, so "%.d" means precision 0.
// Clamping at every step also keeps a long digit run from overflowing.
std::size_t ParseNumber(const char*& p) {
    std::size_t value = 0;
    while (IsDigit(*p)) {
        value = std::min(kMaxField, value * 10 + static_cast<std::size_t>(*p - '0'));
        ++p;
    }
    return value;
}

void PutPadded(Output& out, const Conversion& conv, const char* text, std::size_t length) {
    // The comparison keeps the unsigned subtraction from wrapping. Width 5 with "abc" gives 2
    // spaces; the '0' flag has no effect here.
    std::size_t pad = conv.width > length ? conv.width - length : 0;
    if (!conv.left) out.Repeat(' ', pad);
    out.Put(text, length);
    if (conv.left) out.Repeat(' ', pad);
}

void PutNumber(Output& out, const Conversion& conv, bool negative, std::uint64_t magnitude,
               int base, bool upper) {
    // Room for the 20 decimal digits of the largest 64-bit value. The digits are stored lowest
    // first and put out in reverse at the end.
    char digits[24];
    std::size_t count = 0;
    const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // Precision 0 with the value 0 prints no digits, as printf does.
    if (magnitude != 0 || !conv.hasPrecision || conv.precision != 0) {
        do {
            digits[count++] = symbols[magnitude % static_cast<unsigned>(base)];
            magnitude /= static_cast<unsigned>(base);
        } while (magnitude != 0);
    }
    char prefix[2];
    std::size_t prefixLength = 0;
    if (negative) {
        prefix[prefixLength++] = '-';
    } else if (base == 10 && conv.plus) {
        prefix[prefixLength++] = '+';
    } else if (base == 10 && conv.space) {
        prefix[prefixLength++] = ' ';
    } else if (base == 16 && conv.alternate && count > 0 && !(count == 1 && digits[0] == '0')) {
        prefix[prefixLength++] = '0';
        prefix[prefixLength++] = upper ? 'X' : 'x';
    }
    std::size_t zeros = conv.hasPrecision && conv.precision > count ? conv.precision - count : 0;
    std::size_t length = prefixLength + zeros + count;
    std::size_t pad = conv.width > length ? conv.width - length : 0;
    // Zero padding goes between the sign and the digits, so it is moved from pad to zeros: "%+05d"
    // with 42 has length 3 and pad 2, giving "+0042". A precision switches the flag off: "%05.3d"
    // with 42 gives two spaces and "042".
    if (conv.zero && !conv.left && !conv.hasPrecision) {
        zeros += pad;
        pad = 0;
    }
    if (!conv.left) out.Repeat(' ', pad);
    out.Put(prefix, prefixLength);
    out.Repeat('0', zeros);
    while (count > 0)
        out.Put(digits[--count]);
    if (conv.left) out.Repeat(' ', pad);
}

void PutSigned(Output& out, const Conversion& conv, const FormatArg& arg) {
    std::int64_t value = 0;
    if (arg.kind() == FormatArg::Kind::Signed) {
        value = arg.AsSigned();
    } else if (conv.half) {
        // Goes on to the 16-bit cut below instead of printing the full unsigned value.
        value = static_cast<std::int64_t>(arg.AsUnsigned());
    } else {
        // An unsigned value is printed as the value it is.
        PutNumber(out, conv, false, arg.AsUnsigned(), 10, false);
        return;
    }
    // Keeps the low 16 bits and reads them as signed, so 40000 prints as -25536.
    if (conv.half) value = static_cast<std::int16_t>(value);
    // Negating in unsigned arithmetic also works for the lowest 64-bit value, which has no
    // positive signed counterpart.
    std::uint64_t magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    PutNumber(out, conv, value < 0, magnitude, 10, false);
}

void PutUnsigned(Output& out, const Conversion& conv, const FormatArg& arg, int base, bool upper) {
    std::uint64_t value = 0;
    if (arg.kind() == FormatArg::Kind::Unsigned) {
        value = arg.AsUnsigned();
    } else {
        std::int64_t v = arg.AsSigned();
        // The game's numbers are 32-bit: -1 reads as 4294967295 (FFFFFFFF).
        value =
            v < 0 && v >= INT32_MIN ? static_cast<std::uint32_t>(v) : static_cast<std::uint64_t>(v);
    }
    // Applied after the 32-bit step, so -1 under "%hx" prints as ffff.
    if (conv.half) value = static_cast<std::uint16_t>(value);
    Conversion unsignedConv = conv;  // signs belong to signed conversions only
    unsignedConv.plus = false;
    unsignedConv.space = false;
    PutNumber(out, unsignedConv, false, value, base, upper);
}

void PutText(Output& out, const Conversion& conv, const FormatArg& arg) {
    const char* text = arg.Text();
    // kUnknownLength is the largest size_t, so without a precision it acts as no limit.
    std::size_t limit = conv.hasPrecision ? conv.precision : FormatArg::kUnknownLength;
    std::size_t length = 0;
    if (text != nullptr) {
        if (arg.TextLength() != FormatArg::kUnknownLength) {
            length = std::min(arg.TextLength(), limit);
        } else {
            // The limit is tested before the byte is read, so a text with a precision needs no
            // terminator within that many bytes.
            while (length < limit && text[length] != '\0')
                ++length;
        }
    }
    PutPadded(out, conv, text, length);
}

}  // namespace

std::size_t FormatText(char* out, std::size_t size, const char* format,
                       std::span<const FormatArg> args) {
    if (out == nullptr || size == 0) return 0;
    Output output(out, size);
    std::size_t next = 0;
    for (const char* p = format; p != nullptr && *p != '\0';) {
        if (*p != '%') {
            output.Put(*p++);
            continue;
        }
        ++p;
        if (*p == '%') {
            output.Put(*p++);
            continue;
        }
        Conversion conv;
        // Flags may come in any order and repeat. This loop takes the leading zero of "%05d" as a
        // flag, leaving 5 for the width.
        for (;; ++p) {
            if (*p == '-') {
                conv.left = true;
            } else if (*p == '0') {
                conv.zero = true;
            } else if (*p == '+') {
                conv.plus = true;
            } else if (*p == ' ') {
                conv.space = true;
            } else if (*p == '#') {
                conv.alternate = true;
            } else {
                break;
            }
        }
        conv.width = ParseNumber(p);
        if (*p == '.') {
            ++p;
            conv.hasPrecision = true;
            conv.precision = ParseNumber(p);
        }
        // The last modifier decides: "%hld" is not cut to 16 bits, while "%lhd" is.
        for (; *p == 'h' || *p == 'l'; ++p)
            conv.half = *p == 'h';
        char conversion = *p;
        // A format that ends inside a conversion prints nothing for it, and the text so far is
        // still terminated below.
        if (conversion == '\0') break;
        ++p;

        bool known = conversion == 'd' || conversion == 'i' || conversion == 'u' ||
                     conversion == 'x' || conversion == 'X' || conversion == 'c' ||
                     conversion == 's';
        if (!known) {
            // An unknown conversion stands for itself and takes no argument.
            output.Put(conversion);
            continue;
        }
        // The scan goes on without arguments, so the plain text after this conversion still
        // appears.
        if (next >= args.size()) continue;
        // The argument is used up before its kind is checked, which keeps later ones in step: "%d
        // %s" with the texts "a" and "b" gives a space and "b".
        const FormatArg& arg = args[next++];
        bool isText = arg.kind() == FormatArg::Kind::Text;
        if (conversion == 's') {
            if (isText) PutText(output, conv, arg);
            continue;
        }
        if (isText) continue;
        switch (conversion) {
            case 'd':
            case 'i':
                PutSigned(output, conv, arg);
                break;
            case 'u':
                PutUnsigned(output, conv, arg, 10, false);
                break;
            case 'x':
            case 'X':
                PutUnsigned(output, conv, arg, 16, conversion == 'X');
                break;
            case 'c': {
                // Only the low byte is kept, so 321 prints as 'A' (321 - 256 = 65).
                char c = static_cast<char>(arg.kind() == FormatArg::Kind::Signed
                                               ? static_cast<std::uint64_t>(arg.AsSigned())
                                               : arg.AsUnsigned());
                // A zero byte would end the text early; it renders as nothing.
                PutPadded(output, conv, &c, c == '\0' ? 0 : 1);
                break;
            }
            default:
                break;
        }
    }
    return output.Finish();
}

}  // namespace nv7
