/*
 * Copies a message text into a bounded buffer and replaces its letter codes on the way. The scan
 * moves by whole characters, taking a lead byte together with its trail byte, and looks for codes
 * in single bytes only. Output goes through one writer that closes at the first character that
 * does not fit, and a closed writer also ends the scan.
 */
#include "ui/text/message_codes.h"

#include <string>
#include <string_view>

#include "core/big5.h"
#include "edition/edition.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/world.h"

namespace nv7 {

namespace {

// Writes whole characters while they fit; once one does not, nothing more is written.
class BoundedOutput {
public:
    // One byte is kept back for the terminator, so a size of 296 leaves 295 for text. Finish
    // writes the terminator in any case, so the buffer needs at least one byte.
    BoundedOutput(char* out, std::size_t size) : out_(out), limit_(size > 0 ? size - 1 : 0) {}

    void Put(std::string_view bytes) {
        if (full_) return;
        // written_ stays at or below limit_, so this subtraction cannot wrap round.
        if (bytes.size() > limit_ - written_) {
            // Without this flag a single-byte character could still slip into the last byte after
            // a double-byte one had been refused.
            full_ = true;
            return;
        }
        for (char c : bytes)
            out_[written_++] = c;
    }
    // A text of whole characters; a lone lead byte at its end is dropped.
    void PutText(std::string_view text) {
        // With three bytes left, a name of two double-byte characters is cut after the first.
        for (std::size_t i = 0; i < text.size() && !full_;) {
            const std::size_t n = IsDBCSLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
            if (i + n > text.size()) break;
            Put(text.substr(i, n));
            i += n;
        }
    }
    bool IsFull() const { return full_; }
    std::size_t Finish() {
        out_[written_] = '\0';
        return written_;
    }

private:
    char* out_;
    std::size_t limit_;
    std::size_t written_ = 0;
    bool full_ = false;
};

std::string HeroForceName() {
    const int force = HeroForceIndex();
    // Without a valid force the code "FO" simply vanishes from the text.
    if (force < 0 || force >= edition::kForceCount) return {};
    return GetForceTable().GetForce(force).GetName();
}

// The text of the code "F" + c; false for a byte that is no code.
bool PlayerCode(char c, std::string& text) {
    const CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    switch (c) {
        case 'A':
            text = player.GetLastName();
            return true;
        case 'I':
            text = player.GetFirstName();
            return true;
        case 'U':
            text = player.GetFullName();
            return true;
        case 'O':
            text = HeroForceName();
            return true;
        default:
            return false;
    }
}

}  // namespace

std::size_t ExpandMessageCodes(char* out, std::size_t size, const char* text,
                               const CPerson* speaker) {
    (void)speaker;
    if (out == nullptr || size == 0) return 0;
    BoundedOutput output(out, size);
    const char* p = text != nullptr ? text : "";
    while (*p != '\0' && !output.IsFull()) {
        const auto c = static_cast<unsigned char>(*p);
        if (IsDBCSLeadByte(c)) {
            if (p[1] == '\0') break;
            output.Put({p, 2});
            p += 2;
        } else if (c == 'F') {
            std::string name;
            // The byte after a dropped F is scanned afresh: in "FFA" the first F goes and "FA"
            // still gives the last name.
            if (PlayerCode(p[1], name)) {
                output.PutText(name);
                p += 2;
            } else {
                ++p;  // the next byte, terminator included, is read as itself
            }
        } else if (c == 'I' && !edition::kIsBase) {
            output.Put("我");
            if (p[1] == '\0') break;
            p += 2;
        } else {
            output.Put({p, 1});
            ++p;
        }
    }
    return output.Finish();
}

}  // namespace nv7
