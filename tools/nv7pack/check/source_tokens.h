#pragma once
// The program's C++ sources as tokens, for the message check (tools/nv7pack/check/message_uses.h),
// which reads which messages the code names without compiling it.
//
// Comments go; string and character literals stay whole; each token keeps its line and the
// editions it is built for. Those follow the two ways the tree keeps an edition's code apart:
// "#if NV7_EDITION == NV7_ENHANCED" (or NV7_BASE, with #elif, #else and #endif) around whole
// parts, and an "if constexpr" or plain "if" on edition::kIsBase, !edition::kIsBase or
// edition::kIsEnhanced (and a local bool constant set from one of them) around statements.
// Any other condition keeps its code in both editions. Other preprocessor lines are dropped.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nv7::pack {

enum EditionBits : std::uint8_t {
    kEnhancedBit = 1,
    kBaseBit = 2,
    kBothEditionBits = kEnhancedBit | kBaseBit,
};

struct SourceToken {
    enum class Kind : std::uint8_t { Identifier, Number, String, Char, Punct };
    Kind kind = Kind::Punct;
    std::string text;  // a literal keeps its quotes; "::", "->", "==", ... are one token
    int line = 0;
    std::uint8_t editions = kBothEditionBits;

    bool Is(std::string_view t) const { return kind != Kind::String && text == t; }
    bool IsIdentifier() const { return kind == Kind::Identifier; }
};

// The tokens of one source text. Unterminated literals and comments end at the end of the text.
std::vector<SourceToken> TokenizeSource(std::string_view text);

// The index of the token that closes the bracket ( [ { at `open`, or tokens.size() when there is
// none.
std::size_t MatchingClose(const std::vector<SourceToken>& tokens, std::size_t open);

// The index of the last token of the statement starting at `start` (a block, a control
// statement with its branches, or up to its ";").
std::size_t StatementEnd(const std::vector<SourceToken>& tokens, std::size_t start);

// Whether the "<" at `open` opens a template argument list (an identifier before it and a
// matching ">" before any ";", "{" or "}"); then `close` is that ">".
bool IsTemplateOpen(const std::vector<SourceToken>& tokens, std::size_t open, std::size_t& close);

}  // namespace nv7::pack
