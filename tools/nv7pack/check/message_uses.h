#pragma once
// The message check: which messages of the message store the programs' code names, with what
// arguments, and whether the texts of worlddata/messages/ serve them.
//
// The code is read, not compiled (tools/nv7pack/check/source_tokens.h). A message is named where
// its text is fetched (GetMessageText) or formatted (the message and talk windows, the
// formatter); from there the check follows the id and the argument list back through the
// functions that pass them on (a wrapper taking an id, a table of ids or an argument list),
// up to the call that gives them: a number, a named constant, a table of ids by personality or
// hero, a line of consecutive ids, a choice between the editions, a local variable's values, a
// field of a constant record, or what a function returns. Each edition reads only the code
// built into it. What the check can tell of an argument is its kind, a number or a text, from
// literals and declared types; where it cannot, the argument matches either.
//
// A text fetched and never formatted where the check can see is shown as it is: a conversion in
// it would show as "%s", so it takes no arguments.
//
// Ids the code computes are followed: a base plus an offset, a table of ids, a line of
// consecutive ids, a parameter pack passed on, a variable a function fills in through a
// reference parameter, a virtual call reaching the override of another class, a parameter that
// a guard in its function keeps in a range ("if (good < 0 || good >= kCount) return;") where
// the caller's value cannot be told, a value whose range the game's rules fix
// (kComputedRanges in message_uses.cpp), and a choice that compares what a caller passes
// ("kIsBase && id >= 1346 && id <= 1368 ? id - 238 : id" for the id given), decided where every
// value passed falls the same way (a local variable's values decide nothing: a loop may have
// changed them).
// What the check cannot follow is unresolved, which the check reports as a problem: a value of
// run time it knows no range of, a call it cannot bind to a definition, callers out of its sight
// (a virtual function of many bodies, a function taken by its address). A
// "// message-range: FIRST LAST" comment in a function, or before it (the first function
// defined after the comment), answers for what that function computes from values the check
// cannot follow: each id of the range is shown as it is by that source, and each id the check
// can tell there must lie in one of the function's ranges. Its other limits: an argument list
// built at run time (a vector) is checked for nothing but the text being written; calls through
// a pointer to a function are not followed, so a shared body that an edition replaces through a
// runner bound at start-up is named, where the runner is bound, in a "// not-run:" line of that
// edition's own source (FindMessageUses).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nv7::pack {

enum class MessageArgKind : std::uint8_t { Number, Text, Unknown };

struct MessageUse {
    int id = 0;
    std::string where;       // "town/harbour.cpp:298": the call that names the id
    bool argsKnown = false;  // false: the text is formatted out of the check's sight
    std::vector<MessageArgKind> args;
    bool shownAsIs = false;  // fetched and never formatted: it takes no arguments
    bool computed = false;   // one of a range the code computes ids in ("// message-range:")
};

struct UnresolvedMessageUse {
    std::string where;
    std::string what;
};

struct MessageUses {
    std::vector<MessageUse> uses;  // sorted by id, one per id, place and argument list
    std::vector<UnresolvedMessageUse> unresolved;
    // Ids that the base edition's own code (base_edition/) speaks on purpose with the same
    // meaning as a shared body it runs: "// shared-line: ID ID ..." beside the base call.
    std::vector<int> sharedLines;
    // Ids that shared code speaks by the same number in both editions where the base edition's
    // file words the line its own way on purpose (a line of a hero the editions do not share):
    // "// base-wording: ID ID ..." beside the line in a shared source.
    std::vector<int> baseWordings;
};

struct ProgramSource {
    std::string path;  // relative to the tree, with '/'
    std::string text;
};

// The sources built into the programs below `tree`: app/, base_edition/, combat/, core/,
// edition/, game/, minigames/, platform/, screens/, sea/, town/, ui/ and world/ (.cpp and .h),
// and the build's lists of the shared sources one edition alone compiles
// (cmake/EditionSources.cmake). False with a reason when the tree holds none of them.
bool ReadProgramSources(const std::filesystem::path& tree, std::vector<ProgramSource>& sources,
                        std::string& error);

// The messages the code built into an edition names: base_edition/ and the sources the lists
// give to the base edition only for it, the sources they give to the enhanced edition only for
// that.
MessageUses FindMessageUses(std::span<const ProgramSource> sources, bool base);

// The conversions of a printf-style text in order (%% none); false when a '%' starts no
// conversion the formatter knows.
bool FormatConversions(std::string_view text, std::vector<MessageArgKind>& conversions);

// Whether a text is still the placeholder of its id: "訊息" and the id's digits, a space between
// or none, and anything after (the placeholders carry their conversions).
bool IsPlaceholderText(int id, std::string_view utf8Text);

// The problems of an edition's texts (UTF-8, by id) for the uses: a named id still a
// placeholder, a text whose conversions do not match the arguments of a call, every
// unresolved use, and every id named both by base_edition/ and by a shared source (not in
// `sharedLines`): the base edition's own screens number their lines by its message file, the
// shared code by the enhanced edition's unless it chooses the base number, so such an id
// means two lines, one of them wrong. An id of a "// message-range:" is shown as it is, so its
// text holds no conversion; and no other call the edition builds may name it (not even shared
// code: the range and the call would mean two lines). Each problem names the message and the
// calls. Where calls pass lists of different lengths, no text serves them all: that is the code's
// conflict, told in `notes`, and the text takes what all of them pass (the shortest list; the
// longer lists' extra arguments go unused). An id past the last message is no problem: the code
// names it for no text (the store gives an empty one).
std::vector<std::string> CheckMessageTexts(const MessageUses& uses,
                                           std::span<const std::string> texts,
                                           std::vector<std::string>* notes = nullptr);

// The lines that shared code speaks by the same number in the base edition as in the enhanced
// edition (the same id at the same call in both): the base program shows the base file's text
// there where the enhanced program shows the enhanced file's, so the two texts must be the same
// line. Each id whose texts differ is a problem (the base number holds another line: the shared
// call must take the base edition's number for its line), unless the base uses mark it as
// worded the base edition's own way. Ids past the end of either file are left to
// CheckMessageTexts.
std::vector<std::string> CheckSharedLineTexts(const MessageUses& enhanced,
                                              std::span<const std::string> enhancedTexts,
                                              const MessageUses& base,
                                              std::span<const std::string> baseTexts);

}  // namespace nv7::pack
