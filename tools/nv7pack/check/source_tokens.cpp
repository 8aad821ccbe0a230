/*
 * Splits C++ source text into tokens and gives each one its line and the set of editions it is
 * built for. This takes two passes: TokenizeSource scans the characters and stamps each token with
 * the set the Preprocessor holds at that moment, then MarkEditionBranches goes over the finished
 * tokens and narrows the sets inside if statements that test the edition. Code of both editions
 * stays in the one token list, so a reader must look at a token's set to know where it applies.
 * The second pass needs the whole list, because it looks ahead for closing brackets and statement
 * ends. Positions are token indices, and an index equal to tokens.size() means that nothing was
 * found.
 */
#include "tools/nv7pack/check/source_tokens.h"

#include <array>
#include <cctype>
#include <map>

namespace nv7::pack {

namespace {

// The scanner takes the first entry that matches, and no entry is the beginning of another, so
// their order is free. ">>" is left out on purpose of the bracket search: "map<int, vector<int>>"
// ends in two ">" tokens, which IsTemplateOpen counts one by one. "->" and ">=" are whole tokens,
// so their ">" closes no angle bracket.
constexpr std::array<std::string_view, 17> kLongPuncts = {
    "...", "::", "->", "==", "!=", "<=", ">=", "&&", "||",
    "++",  "--", "+=", "-=", "*=", "/=", "|=", "&="};

bool IsIdentifierStart(char c) {
    // The cast matters: std::isalpha is undefined for a negative char, which a byte above 127 is
    // where char is signed.
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// ---- #if NV7_EDITION ... ----

struct Conditional {
    std::uint8_t parent;  // the editions the enclosing part is built for
    std::uint8_t taken;   // the editions an earlier branch was built for
    bool known;           // whether the condition names an edition
    // What the tokens of the present branch are stamped with. It stays within parent, so an inner
    // block cannot bring back an edition that an outer one excluded.
    std::uint8_t current;
};

// The editions a preprocessor condition holds for; false when it is not about the edition.
bool EditionCondition(std::string_view condition, std::uint8_t& editions) {
    // A plain text search, not an evaluation: "NV7_EDITION != NV7_BASE" names kBaseBit, finds "!="
    // and yields the both-editions mask without that bit. On a false return `editions` is left as
    // it was.
    if (condition.find("NV7_EDITION") == std::string_view::npos) return false;
    std::uint8_t named = 0;
    if (condition.find("NV7_ENHANCED") != std::string_view::npos) named = kEnhancedBit;
    if (condition.find("NV7_BASE") != std::string_view::npos) named = kBaseBit;
    if (named == 0) return false;
    const bool negated = condition.find("!=") != std::string_view::npos;
    editions = negated ? static_cast<std::uint8_t>(kBothEditionBits & ~named) : named;
    return true;
}

class Preprocessor {
public:
    std::uint8_t Editions() const {
        return stack_.empty() ? std::uint8_t{kBothEditionBits} : stack_.back().current;
    }

    void Directive(std::string_view line) {
        std::size_t i = 0;
        while (i < line.size() && (line[i] == '#' || line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t end = i;
        while (end < line.size() && IsIdentifierChar(line[end])) ++end;
        const std::string_view word = line.substr(i, end - i);
        const std::string_view rest = line.substr(end);
        // Conditionals of every sort are pushed, those about other things too, so that each #endif
        // pops the entry of its own #if.
        if (word == "if" || word == "ifdef" || word == "ifndef") {
            // Starts as an unknown condition, which keeps the enclosing set: the tokens of all its
            // branches count as built.
            Conditional c{Editions(), 0, false, Editions()};
            std::uint8_t editions = 0;
            if (word == "if" && EditionCondition(rest, editions)) {
                c.known = true;
                c.taken = editions;
                c.current = static_cast<std::uint8_t>(c.parent & editions);
            }
            stack_.push_back(c);
        } else if (word == "elif" && !stack_.empty()) {
            Conditional& c = stack_.back();
            std::uint8_t editions = 0;
            if (c.known && EditionCondition(rest, editions)) {
                // A branch is reached when the earlier ones failed, so their editions are taken
                // out. After "#if NV7_EDITION == NV7_BASE", an #elif for NV7_ENHANCED gets the
                // enhanced bit within parent, and `taken` then holds both, which leaves nothing
                // for a following #else.
                c.current = static_cast<std::uint8_t>(c.parent & editions & ~c.taken);
                c.taken |= editions;
            } else {
                // One condition that cannot be read makes the rest of the chain unknown: what is
                // left for later branches can no longer be worked out, so they too get the
                // parent's set.
                c.known = false;
                c.current = c.parent;
            }
        } else if (word == "else" && !stack_.empty()) {
            Conditional& c = stack_.back();
            c.current = c.known ? static_cast<std::uint8_t>(c.parent & ~c.taken) : c.parent;
        } else if (word == "endif" && !stack_.empty()) {
            // Editions() reads the top of the stack, so popping brings the enclosing branch's set
            // back into force.
            stack_.pop_back();
        }
    }

private:
    std::vector<Conditional> stack_;
};

// ---- if (edition::kIsBase) ... ----

// The editions one term [!] [edition::] NAME tests for; 0 when it is no edition test.
std::uint8_t TermEditions(const std::vector<SourceToken>& tokens, std::size_t first,
                          std::size_t end, const std::map<std::string, std::uint8_t>& flags) {
    bool negated = false;
    if (first < end && tokens[first].Is("!")) {
        negated = true;
        ++first;
    }
    if (first + 2 < end && tokens[first].Is("edition") && tokens[first + 1].Is("::")) first += 2;
    // After the optional "!" and "edition::" exactly one identifier must remain. "kIsBase == x"
    // therefore counts as no test. The length is compared first, so an empty term reads no token.
    if (first + 1 != end || !tokens[first].IsIdentifier()) return 0;
    std::uint8_t named = 0;
    if (tokens[first].text == "kIsBase") named = kBaseBit;
    if (tokens[first].text == "kIsEnhanced") named = kEnhancedBit;
    // Looked up last, so a constant of the file's own takes precedence over the two built-in
    // names.
    if (const auto flag = flags.find(tokens[first].text); flag != flags.end()) named = flag->second;
    if (named != 0 && negated) named = static_cast<std::uint8_t>(kBothEditionBits & ~named);
    return named;
}

// The editions a statement condition between `open` and `close` limits its branch to:
// kBothEditionBits when it does not. `exact` tells whether the condition is that test alone (so
// that the else branch is built for the other edition).
std::uint8_t IfEditions(const std::vector<SourceToken>& tokens, std::size_t open,
                        std::size_t close, const std::map<std::string, std::uint8_t>& flags,
                        bool& exact) {
    exact = false;
    std::vector<std::pair<std::size_t, std::size_t>> terms;  // split at the outer "&&"
    std::size_t termStart = open + 1;
    int depth = 0;
    for (std::size_t i = open + 1; i < close; ++i) {
        const SourceToken& t = tokens[i];
        if (t.Is("(") || t.Is("[") || t.Is("{")) ++depth;
        if (t.Is(")") || t.Is("]") || t.Is("}")) --depth;
        if (depth != 0) continue;
        // With an outer "||" the other side may let the branch run in any edition, so no limit can
        // be drawn. One inside parentheses is passed over here, but its term is then no single
        // name and limits nothing either.
        if (t.Is("||")) return kBothEditionBits;
        if (t.Is("&&")) {
            terms.emplace_back(termStart, i);
            termStart = i + 1;
        }
    }
    terms.emplace_back(termStart, close);
    std::uint8_t result = kBothEditionBits;
    for (const auto& [first, end] : terms) {
        const std::uint8_t named = TermEditions(tokens, first, end, flags);
        // Terms joined by "&&" must all hold, so each edition test narrows the result. Other terms
        // are ignored, which can leave the set too wide but not too narrow.
        if (named != 0) result &= named;
    }
    // With a second term the else branch proves nothing: in "if (kIsBase && x) ... else ..." the
    // else also runs in the base edition when x is false.
    exact = terms.size() == 1 && result != kBothEditionBits;
    return result;
}

}  // namespace

// The statement after a control keyword's parenthesised head at `open`.
static std::size_t AfterHead(const std::vector<SourceToken>& tokens, std::size_t open) {
    const std::size_t close = MatchingClose(tokens, open);
    return close >= tokens.size() ? tokens.size() : StatementEnd(tokens, close + 1);
}

// Returns the index of the statement's last token itself, not the one after it, so callers add 1
// to go on. In "if (a) b; else c;" the head closes at 3, the first branch ends at the ";" at 5,
// the else at 6 leads to a second call from 7, and the result is 8. A chain of "else if" is
// followed by the same recursion and so counts as one statement.
std::size_t StatementEnd(const std::vector<SourceToken>& tokens, std::size_t start) {
    if (start >= tokens.size()) return tokens.size();
    const SourceToken& t = tokens[start];
    if (t.Is("{")) return MatchingClose(tokens, start);
    if (t.Is("if") || t.Is("for") || t.Is("while") || t.Is("switch")) {
        std::size_t open = start + 1;
        if (open < tokens.size() && tokens[open].Is("constexpr")) ++open;
        if (open >= tokens.size() || !tokens[open].Is("(")) return open;
        const std::size_t end = AfterHead(tokens, open);
        if (t.Is("if") && end + 1 < tokens.size() && tokens[end + 1].Is("else"))
            return StatementEnd(tokens, end + 2);
        return end;
    }
    int depth = 0;
    for (std::size_t i = start; i < tokens.size(); ++i) {
        const SourceToken& u = tokens[i];
        if (u.Is("(") || u.Is("[") || u.Is("{")) ++depth;
        if (u.Is(")") || u.Is("]") || u.Is("}")) {
            // A closing bracket that was not opened since `start` belongs to the code around, so
            // the statement ends before it even without a ";".
            if (depth == 0) return i - 1;  // the end of the enclosing block
            --depth;
        }
        if (depth == 0 && u.Is(";")) return i;
    }
    return tokens.size() - 1;
}

namespace {

void LimitEditions(std::vector<SourceToken>& tokens, std::size_t first, std::size_t last,
                   std::uint8_t editions) {
    // The range includes `last`. Sets are only ever intersected, so nested ifs and the #if around
    // them combine correctly in whatever order they are applied.
    for (std::size_t i = first; i <= last && i < tokens.size(); ++i) tokens[i].editions &= editions;
}

// The bool constants set from an edition test: "constexpr bool kBase = edition::kIsBase;".
std::map<std::string, std::uint8_t> EditionFlags(const std::vector<SourceToken>& tokens) {
    std::map<std::string, std::uint8_t> flags;
    // The bound keeps i + 4 in range, which the token after a "!" needs. The constants are kept by
    // name alone, without scope, and a later one of the same name replaces the earlier.
    for (std::size_t i = 0; i + 4 < tokens.size(); ++i) {
        if (!tokens[i].Is("bool") || !tokens[i + 1].IsIdentifier() || !tokens[i + 2].Is("="))
            continue;
        std::size_t k = i + 3;
        bool negated = false;
        if (tokens[k].Is("!")) {
            negated = true;
            ++k;
        }
        if (k + 2 < tokens.size() && tokens[k].Is("edition") && tokens[k + 1].Is("::")) k += 2;
        // The ";" must follow at once, so that "bool kX = kIsBase && y;" is not taken for a pure
        // edition test.
        if (k + 1 >= tokens.size() || !tokens[k + 1].Is(";")) continue;
        std::uint8_t named = 0;
        if (tokens[k].Is("kIsBase")) named = kBaseBit;
        if (tokens[k].Is("kIsEnhanced")) named = kEnhancedBit;
        if (named == 0) continue;
        flags[tokens[i + 1].text] =
            negated ? static_cast<std::uint8_t>(kBothEditionBits & ~named) : named;
    }
    return flags;
}

// Whether the branch statement from `first` to `last` ends in a return: a return statement, or a
// block whose last statement is one.
bool BranchReturns(const std::vector<SourceToken>& tokens, std::size_t first, std::size_t last) {
    if (first >= tokens.size() || last >= tokens.size() || first > last) return false;
    if (tokens[first].Is("return")) return true;
    if (!tokens[first].Is("{") || !tokens[last].Is("}")) return false;
    std::size_t statement = first + 1;
    // Stays at tokens.size() for an empty block, which makes the final test false.
    std::size_t lastStatement = tokens.size();
    while (statement < last) {
        lastStatement = statement;
        statement = StatementEnd(tokens, statement) + 1;
    }
    // Only the start of the last statement is looked at. In "{ f(); return; }" the statements
    // start at 1 and 5, and 5 is the return. A block that ends in an if whose branches both return
    // does not count.
    return lastStatement < last && tokens[lastStatement].Is("return");
}

// The last token before the "}" that closes the block holding `start`.
std::size_t EnclosingBlockEnd(const std::vector<SourceToken>& tokens, std::size_t start) {
    int depth = 0;
    for (std::size_t i = start; i < tokens.size(); ++i) {
        const SourceToken& t = tokens[i];
        if (t.Is("(") || t.Is("[") || t.Is("{")) ++depth;
        if (t.Is(")") || t.Is("]") || t.Is("}")) {
            // When `start` is itself the closing bracket, the result lies before `start`, and
            // LimitEditions then has an empty range and changes nothing.
            if (depth == 0) return i == 0 ? 0 : i - 1;
            --depth;
        }
    }
    return tokens.size() - 1;
}

void MarkEditionBranches(std::vector<SourceToken>& tokens) {
    const auto flags = EditionFlags(tokens);
    // Visits each "if" on its own, the nested ones and those after an else included, and relies on
    // LimitEditions narrowing what outer ones have set already.
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (!tokens[i].Is("if")) continue;
        std::size_t open = i + 1;
        if (tokens[open].Is("constexpr")) ++open;
        if (open >= tokens.size() || !tokens[open].Is("(")) continue;
        const std::size_t close = MatchingClose(tokens, open);
        if (close >= tokens.size()) continue;
        bool exact = false;
        const std::uint8_t editions = IfEditions(tokens, open, close, flags, exact);
        if (editions == kBothEditionBits) continue;
        const std::size_t end = StatementEnd(tokens, close + 1);
        LimitEditions(tokens, close + 1, end, editions);
        const auto other = static_cast<std::uint8_t>(kBothEditionBits & ~editions);
        if (exact && end + 1 < tokens.size() && tokens[end + 1].Is("else")) {
            // StatementEnd takes in a whole "else if" chain, so all of its later branches are
            // limited to the other edition as well.
            LimitEditions(tokens, end + 2, StatementEnd(tokens, end + 2), other);
        } else if (exact && BranchReturns(tokens, close + 1, end)) {
            // "if constexpr (edition::kIsBase) { ...; return; }": the rest of the block is the
            // other edition's alone.
            LimitEditions(tokens, end + 1, EnclosingBlockEnd(tokens, end + 1), other);
        }
    }
}

}  // namespace

std::vector<SourceToken> TokenizeSource(std::string_view text) {
    std::vector<SourceToken> tokens;
    Preprocessor preprocessor;
    int line = 1;
    // True until the first token of a line, so that a "#" further on is plain punctuation and no
    // directive.
    bool lineStart = true;
    std::size_t i = 0;
    const std::size_t n = text.size();
    // The editions are read when the token is added, so a directive affects just the tokens after
    // it. The line is passed in because a raw string moves `line` on before its token is added.
    auto add = [&](SourceToken::Kind kind, std::size_t from, std::size_t to, int at) {
        tokens.push_back({kind, std::string(text.substr(from, to - from)), at,
                          preprocessor.Editions()});
    };
    while (i < n) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            i += 2;
            while (i < n && !(text[i] == '*' && i + 1 < n && text[i + 1] == '/')) {
                if (text[i] == '\n') ++line;
                ++i;
            }
            i = std::min(n, i + 2);
            continue;
        }
        if (c == '#' && lineStart) {
            std::string directive;
            while (i < n && text[i] != '\n') {
                // A directive continued by a backslash is joined into one string, so its condition
                // is seen whole, while the lines are still counted. The directive itself leaves no
                // token.
                if (text[i] == '\\' && i + 1 < n && text[i + 1] == '\n') {
                    ++line;
                    i += 2;
                    continue;
                }
                directive += text[i++];
            }
            preprocessor.Directive(directive);
            continue;
        }
        lineStart = false;
        const int at = line;
        // Raw strings: R"delimiter( ... )delimiter", with an optional u8, u, U or L prefix.
        if (IsIdentifierStart(c)) {
            std::size_t end = i;
            while (end < n && IsIdentifierChar(text[end])) ++end;
            const std::string_view word = text.substr(i, end - i);
            const bool stringPrefix = word == "u8" || word == "u" || word == "U" || word == "L";
            const bool rawPrefix =
                word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
            if (end < n && text[end] == '"' && rawPrefix) {
                const std::size_t paren = text.find('(', end);
                if (paren == std::string_view::npos) {
                    i = n;
                    continue;
                }
                // The delimiter is part of the ending: R"x(a)b)x" runs on past the first ")" and
                // stops at the one followed by x and a quote. Without an ending, the token takes
                // the rest of the text.
                const std::string close =
                    ")" + std::string(text.substr(end + 1, paren - end - 1)) + "\"";
                const std::size_t stop = text.find(close, paren);
                const std::size_t last = stop == std::string_view::npos ? n : stop + close.size();
                for (std::size_t k = i; k < last; ++k) line += text[k] == '\n' ? 1 : 0;
                add(SourceToken::Kind::String, i, last, at);
                i = last;
                continue;
            }
            if (end < n && (text[end] == '"' || text[end] == '\'') && stringPrefix) {
                i = end;  // the literal follows; its prefix changes nothing here
                continue;
            }
            add(SourceToken::Kind::Identifier, i, end, at);
            i = end;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) != 0 ||
            (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(text[i + 1])) != 0)) {
            std::size_t end = i;
            while (end < n) {
                const char d = text[end];
                if (IsIdentifierChar(d) || d == '.' || d == '\'') {
                    // Letters, dots and digit separators are all taken in, so 0x1F, 1'000u and
                    // 1.5f are one token each. A leading minus is a token of its own.
                    ++end;
                } else if ((d == '+' || d == '-') && end > i &&
                           (text[end - 1] == 'e' || text[end - 1] == 'E' ||
                            text[end - 1] == 'p' || text[end - 1] == 'P') &&
                           !(text[i] == '0' && i + 1 < n &&
                             (text[i + 1] == 'x' || text[i + 1] == 'X') &&
                             (text[end - 1] == 'e' || text[end - 1] == 'E'))) {
                    // A sign belongs to the number after an exponent letter: 1e-5 and 0x1p-3 are
                    // single tokens. In a hexadecimal number "e" is a digit, so 0xE+1 gives three.
                    ++end;
                } else {
                    break;
                }
            }
            add(SourceToken::Kind::Number, i, end, at);
            i = end;
            continue;
        }
        if (c == '"' || c == '\'') {
            std::size_t end = i + 1;
            while (end < n && text[end] != c && text[end] != '\n') {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the literal. This can step past the end of the text, hence the std::min below.
                end += text[end] == '\\' ? 2 : 1;
            }
            end = std::min(n, end + 1);
            add(c == '"' ? SourceToken::Kind::String : SourceToken::Kind::Char, i, end, at);
            i = end;
            continue;
        }
        std::size_t length = 1;
        for (const std::string_view p : kLongPuncts) {
            if (text.substr(i, p.size()) == p) {
                length = p.size();
                break;
            }
        }
        add(SourceToken::Kind::Punct, i, i + length, at);
        i += length;
    }
    MarkEditionBranches(tokens);
    return tokens;
}

// One depth serves all three kinds of bracket, which relies on the source being properly nested.
// `open` should be the opening bracket itself; the result is tokens.size() if it is never closed.
std::size_t MatchingClose(const std::vector<SourceToken>& tokens, std::size_t open) {
    if (open >= tokens.size()) return tokens.size();
    int depth = 0;
    for (std::size_t i = open; i < tokens.size(); ++i) {
        const SourceToken& t = tokens[i];
        if (t.kind != SourceToken::Kind::Punct) continue;
        if (t.text == "(" || t.text == "[" || t.text == "{") ++depth;
        if (t.text == ")" || t.text == "]" || t.text == "}") {
            if (--depth == 0) return i;
        }
    }
    return tokens.size();
}

// Tells a template's "<" from a less-than sign by looking ahead for its ">". "vector<int> v"
// succeeds at the ">", while "a < b;" fails at the ";" and "(a < b)" at a ")" that was not opened
// inside. `close` is set only on success.
bool IsTemplateOpen(const std::vector<SourceToken>& tokens, std::size_t open, std::size_t& close) {
    if (open == 0 || open >= tokens.size() || !tokens[open].Is("<")) return false;
    const SourceToken& before = tokens[open - 1];
    if (!before.IsIdentifier() || before.text == "return" || before.text == "operator")
        return false;
    int angles = 0;
    int brackets = 0;
    for (std::size_t i = open; i < tokens.size(); ++i) {
        const SourceToken& t = tokens[i];
        if (t.Is(";") || t.Is("{") || t.Is("}") || t.Is("&&") || t.Is("||")) return false;
        if (t.Is("(") || t.Is("[")) ++brackets;
        if (t.Is(")") || t.Is("]")) {
            if (--brackets < 0) return false;
        }
        // Inside parentheses or square brackets a "<" or ">" is a comparison or belongs to an
        // inner expression, as in "f<(a > b)>", so it is not counted.
        if (brackets > 0) continue;
        if (t.Is("<")) ++angles;
        if (t.Is(">") && --angles == 0) {
            close = i;
            return true;
        }
    }
    return false;
}

}  // namespace nv7::pack
