#pragma once
// The authored texts are UTF-8; the programs' texts are Big5 (code page 950). Every text the
// data kit writes for the programs (messages, names, the event scripts' texts, the labels painted
// into pictures) goes through here: a text holding a character the code page has no code for is
// refused with that character named, never written with a stand-in.

#include <optional>
#include <string>
#include <string_view>

namespace nv7::pack {

// The Big5 bytes of a UTF-8 text; nullopt when it holds a character the code page cannot hold
// (or a byte that is no UTF-8), which `refusal`, when given, then names (ToBig5Refusal).
std::optional<std::string> ToBig5(std::string_view utf8, std::string* refusal = nullptr);

// Why the text cannot be written in the code page, "" when it can:
//   "好嘞！" holds 嘞 (U+561E), which the code page (Big5) cannot hold
std::string ToBig5Refusal(std::string_view utf8);

}  // namespace nv7::pack
