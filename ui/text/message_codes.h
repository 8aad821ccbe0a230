#pragma once
// The codes of message texts: a text may name the player and his organisation, which are
// filled in when it is shown. A single-byte "F" followed by
//   "A" gives the player's last name, "I" his first name, "U" his full name, "O" the name of
//   the force of the hero being played; any other byte drops the "F" and is itself the next
//   character;
// a single-byte "I" followed by any byte gives "我" (the base edition has no "I" code).
// Double-byte characters are copied whole, so a trail byte is never read as a code.
//
// The output is bounded by its buffer and always terminated, and it is cut only between
// characters (an inserted name included). A terminator where a code or a character expects a
// second byte ends the text: nothing past it is read, and a lone lead byte is dropped.

#include <cstddef>

namespace nv7 {

class CPerson;

// Expands `text` into out[0 .. size); returns the bytes written before the terminator. The
// speaker is the one the text is shown for (none: a plain message); the codes name the player
// whoever speaks.
std::size_t ExpandMessageCodes(char* out, std::size_t size, const char* text,
                               const CPerson* speaker);

}  // namespace nv7
