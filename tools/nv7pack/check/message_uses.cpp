/*
 * Finds, for one edition, which message ids the program's sources name and which kinds of
 * arguments go with them. The sources are read into memory, turned into tokens that carry the
 * editions building them, and made into a model of functions and constants. Finder then looks for
 * formatting calls and GetMessageText fetches, works out their id and argument expressions without
 * running the code, and climbs to the callers where a parameter supplies them. Comment marks in
 * the sources must be applied to the finished model before Finder starts, since it keeps indexes
 * and results computed from it.
 */
#include "tools/nv7pack/check/message_uses.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

#include "tools/nv7pack/check/source_model.h"

namespace nv7::pack {

namespace {

using Tokens = std::vector<SourceToken>;
using Node = ExprNode;
using NodeKind = ExprNode::Kind;

// A top folder outside this list is not read, so messages named there would go unnoticed; a listed
// folder that the tree does not have is passed over.
constexpr std::string_view kProgramFolders[] = {
    "app",      "base_edition", "combat", "core", "edition", "game", "minigames",
    "platform", "screens",      "sea",    "town", "ui",      "world"};

// Helpers that build a line of consecutive ids in a loop, which the check does not run: the
// defining file, the name and how the line's ids follow from the arguments.
enum class LineShape : std::uint8_t { FirstLast, FirstCount, LengthTable };
// A helper is told by its file and name together, since two files here define a PersonalityLines
// of different shape. For a line of five ids from 100, FirstLast is called with 100 and 104 and
// FirstCount with 100 and 5, while LengthTable finds the count under 100 in the named table.
struct LineHelper {
    std::string_view file;
    std::string_view name;
    LineShape shape;
    std::string_view lengths;  // LengthTable: the file's table of {first id, count} pairs
};
// Path and name must equal the model's exactly. A helper that is moved or renamed without its row
// here is evaluated from its return statements like an ordinary function.
constexpr LineHelper kLineHelpers[] = {
    {"sea/ocean/voyage_talk.h", "LineOf", LineShape::FirstLast, ""},
    {"base_edition/town/plaza_visit.cpp", "PersonalityLines", LineShape::FirstLast, ""},
    {"base_edition/refit/shipyard_rules.cpp", "PersonalityLines", LineShape::FirstCount, ""},
    {"world/scheme/scheme_talk.cpp", "SchemeLine", LineShape::LengthTable, "kLineLengths"},
};
// A helper's line is cut to this many ids: a count of 12 from 100 yields 100 to 108.
constexpr int kLineLength = 9;

// Values an id is computed from that the code leaves to run time, whose range the game's rules
// fix (the code checks it before use): the file ("" any), the call, variable or field, and its
// lowest and highest value, expressions over the constants of the file and the edition table.
struct ComputedRange {
    std::string_view file;
    std::string_view name;
    // Both bounds are inclusive and are evaluated in the file but outside any function, so they
    // can use numbers and constants but no local variable. Each must come to exactly one value,
    // else the name is reported as unknown.
    std::string_view low;
    std::string_view high;
};
// These rows are tried before parameters, locals, constants and callee bodies, so a row without a
// file takes over its name in all the sources. The first row that fits wins. With a kHeroCount of
// 4, for instance, "hero" stands for 0 to 3.
constexpr ComputedRange kComputedRanges[] = {
    {"", "CurrentHero", "0", "edition::kHeroCount - 1"},
    {"", "hero", "0", "edition::kHeroCount - 1"},
    {"", "hero_", "0", "edition::kHeroCount - 1"},
    {"", "GetPersonality", "0", "edition::kIsBase ? 7 : 8"},
    {"", "GetCultureIndex", "0", "20"},
    {"game/title/music_hall.cpp", "index_", "0", "kTitles - 1"},
    {"game/title/portrait_salon.cpp", "current_", "0", "kSalonPortraits - 1"},
    {"screens/item_information_view.cpp", "GetIndex", "0", "edition::kItemCount - 1"},
    {"screens/item_information_view.cpp", "item", "0", "edition::kItemCount - 1"},
    {"screens/posted_remark.cpp", "post", "0", "15"},  // the ship posts
    {"screens/posted_remark.cpp", "person", "0", "kRestingLines - 1"},
    {"town/guild/guild_commissions.cpp", "GetKind", "0", "kRequestKindCount - 1"},
    {"town/guild/request_information_view.cpp", "GetKind", "0", "kRequestKindCount - 1"},
    {"town/tavern_talk.cpp", "person", "214", "234"},  // the towns' own persons
    {"base_edition/town/plaza_visit.cpp", "condition", "kConditionWar", "kConditionRecession"},
};

// The formatting calls: where the format and its argument list stand; a variadic call takes
// its arguments one by one after the format (whose place is the first of the second and third
// that holds a message).
struct FormatSink {
    // Places count from 0: ShowMessageBox has its format as second argument and its argument list
    // as third. A variadic sink has no list, so the items after the format are its arguments.
    std::string_view name;
    int format;  // -1: the first of the first three arguments that holds a message
    int args;    // -1: variadic
};
// Calls are recognised by the bare name. Functions that bear one of these names count as the
// formatter itself, and formatting calls inside their bodies are not examined as sites of their
// own.
constexpr FormatSink kFormatSinks[] = {
    {"ShowMessageBox", 1, 2}, {"ShowTalkBox", 3, 4},  {"FormatText", 2, 3},
    {"SWindowText", 0, 1},    {"FormatInto", -1, -1}, {"Format", 0, -1},
};
// FormatInto's first argument is its output; its format follows it or its size.
constexpr int kFirstVariadicFormat = 1;
// Places 1 and 2 are tried in this order; when neither holds a message's text, the call formats
// something else and is left alone.
constexpr int kLastVariadicFormat = 2;

// The build's lists of the shared sources that one edition alone compiles.
constexpr std::string_view kEditionSourceLists = "cmake/EditionSources.cmake";

// Limits the nesting of an evaluation as well as the number of callers a site is followed through,
// so that long or circular code ends in an unknown instead of running on.
constexpr int kMaxDepth = 24;
// Counted in files: a name with shared bodies in five files or more is treated as a widely
// overridden virtual function.
constexpr std::size_t kMaxWrapperBodies = 4;
// Bounds the sets built from loops, guards, range comments and products of two sets, so that a
// mistaken bound cannot fill memory with ids.
constexpr std::size_t kMaxIds = 4096;

std::string Where(const SourceFile& file, std::size_t token) {
    return file.path + ":" +
           std::to_string(token < file.tokens.size() ? file.tokens[token].line : 0);
}

// Tells "CString text(...)", where a type stands before the name, from "return Text(...)", where a
// keyword does. The words are listed because they too are identifiers to the tokens; '>', '&' and
// '*' may end a type such as "std::vector<int>" or "const char*".
bool IsTypeish(const SourceToken& t) {
    static const std::set<std::string, std::less<>> kWords = {
        "return", "case", "else", "do",    "throw",  "new", "delete", "sizeof", "typeid",
        "goto",   "if",   "for",  "while", "switch", "and", "or",     "not",    "co_return"};
    if (t.IsIdentifier()) return kWords.count(t.text) == 0;
    return t.Is(">") || t.Is("&") || t.Is("*") || t.Is("&&");
}

MessageArgKind ClassifyType(std::string_view type) {
    auto has = [&](std::string_view word) { return type.find(word) != std::string_view::npos; };
    // The order of the tests matters. Containers come first, as "std::vector<std::string>" holds
    // the word string but is no text; "const char *" must be taken as a text before the word scan
    // below finds "char" and calls it a number.
    if (type.empty() || has("auto") || has("span") || has("vector") || has("array") ||
        has("initializer_list") || has("map") || has("Args") || has("Arg "))
        return MessageArgKind::Unknown;
    if (has("string") || has("CString")) return MessageArgKind::Text;
    if (has("char") && (has("*") || has("["))) return MessageArgKind::Text;
    // A number type is a word of the type (SPoint is no int): int, std::uint32_t, ...
    static constexpr std::string_view kNumbers[] = {"int",    "long",   "short",    "unsigned",
                                                    "signed", "size_t", "bool",     "char",
                                                    "double", "float",  "ptrdiff_t"};
    // Splits the type into words and compares whole ones: "std::uint32_t" gives "std" and
    // "uint32_t", the second of which is a number. A plain search for "int" would also hit inside
    // longer names.
    std::size_t at = 0;
    while (at < type.size()) {
        const auto isWordChar = [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
        };
        if (!isWordChar(type[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < type.size() && isWordChar(type[end]))
            ++end;
        const std::string_view word = type.substr(at, end - at);
        at = end;
        for (const auto number : kNumbers)
            if (word == number) return MessageArgKind::Number;
        if ((word.starts_with("int") || word.starts_with("uint")) && word.ends_with("_t"))
            return MessageArgKind::Number;
    }
    return MessageArgKind::Unknown;
}

// The three parts can be set together: a choice between 100 and a value that cannot be told keeps
// 100 and the unknown. No ids, no unknowns and no caller means the expression names no message, as
// -1 does; that is a result, not a failure.
struct Ids {
    std::set<int> ids;
    std::vector<std::string> unknown;  // what could not be told
    bool fromCaller = false;           // on a parameter the caller gives

    // Joins the alternatives of one expression; a single alternative that could not be told makes
    // the whole no longer Known, though its ids are kept.
    void Add(const Ids& other) {
        ids.insert(other.ids.begin(), other.ids.end());
        unknown.insert(unknown.end(), other.unknown.begin(), other.unknown.end());
        fromCaller = fromCaller || other.fromCaller;
    }
    static Ids Unknown(std::string what) {
        Ids ids;
        ids.unknown.push_back(std::move(what));
        return ids;
    }
    // Holds for an empty set too, so code that needs an actual value also has to look at the
    // number of ids.
    bool Known() const { return unknown.empty() && !fromCaller; }
};

// With known false the kinds say nothing; known with no kinds is a call that passes an empty list.
// fromCaller asks for a climb to the calls, just as it does in Ids.
struct ArgList {
    bool known = false;
    std::vector<MessageArgKind> kinds;
    bool fromCaller = false;
};

// Says where the names in an expression are to be looked up. A parameter is evaluated by taking
// the item at its place in the call and reading that item in the caller's frame, which may lead to
// a parameter again and so further out.
struct Frame {
    const SourceFunction* fn = nullptr;  // null: a constant's initialiser
    int file = 0;
    const Frame* caller = nullptr;  // where the arguments of this call are read
    const Node* call = nullptr;     // the call: its items are the arguments
    std::size_t callAt = 0;         // the call's token in the caller's file
    bool detached = false;          // parameters are unknown, not the caller's

    // In such a frame a parameter's value depends on callers not yet looked at, so evaluation
    // answers fromCaller and Resolve climbs. A detached frame answers unknown instead, because no
    // call is known to follow.
    bool Unbound() const { return fn != nullptr && caller == nullptr && !detached; }
};

// A local variable's value: an initialiser or assignment, a brace or paren initialiser, or the
// range of a range-based for.
struct LocalDef {
    // For the forms with '=' and for ranges, end is the close of the function's body: a limit for
    // the parser, not the end of the value. For brace and paren initialisers it is exact.
    std::size_t first = 0, end = 0;          // the expression
    std::size_t typeFirst = 0, typeEnd = 0;  // the declared type, if declared there
    bool parenList = false;  // "TYPE NAME(a, b)": first..end are the items, first - 2 the name
    bool rangeFor = false;
    int binding = -1;      // a range-for's structured binding: the element's part it names
    bool element = false;  // "NAME[i] = value"
    // A counting loop's variable "for (int i = A; i < B; ...)": B's tokens (none: the loop's
    // condition is no such bound, and the values are unknown).
    bool loop = false;
    std::size_t limitFirst = 0, limitEnd = 0;
    bool inclusive = false;
    // The variable passed to a call ("Fill(request, message, args)"): first..end are the call,
    // the argument is the call's item `argument`; the callee may assign it through a reference.
    bool passed = false;
    std::size_t argument = 0;
};

// A record a value may be: its brace list, the record type when known, and where it is read;
// or, without a brace list, a local variable of the frame's function whose fields are assigned
// one by one ("opening.ids = line;").
struct RecordValue {
    // The brace list is borrowed from the trees kept in parsed_. The frame goes with it because
    // the fields have to be read where the list was written, with that file's constants and that
    // function's parameters.
    const ExprNode* brace = nullptr;
    std::string type;
    Frame frame;
    std::string local;
};

// A "// message-range: FIRST LAST" comment: the range of ids the function it stands in (or the
// first function defined after it) computes from values the check cannot follow.
struct RangeComment {
    // The file is an index into the model's files, and both ends of the range belong to it. The
    // line is compared with the tokens' lines to find the function.
    int file = 0;
    int line = 0;
    int first = 0;
    int last = 0;
    std::string where;
};

// Works on a finished model for a single edition. Functions and constants are identified by their
// addresses in the model, and results are remembered under them, so the model's lists must not
// change or move while a Finder exists. The constructor builds the indexes; Run then collects uses
// and unresolved places in sets and hands them out.
class Finder {
public:
    Finder(const SourceModel& model, bool base, const std::vector<RangeComment>& ranges)
        : m_(model), base_(base) {
        bit_ = base ? kBaseBit : kEnhancedBit;
        for (std::size_t f = 0; f < m_.functions.size(); ++f)
            byFile_[m_.functions[f].file].push_back(static_cast<int>(f));
        for (std::size_t f = 0; f < m_.files.size(); ++f)
            byPath_[m_.files[f].path] = static_cast<int>(f);
        IndexCalls();
        // Attaching the ranges asks FunctionAt, which reads byFile_, so it has to come after the
        // first loop above.
        AttachRanges(ranges);
    }

    MessageUses Run() {
        // The formatting first, so that each fetch knows whether some formatting takes its text.
        for (const bool fetches : {false, true})
            FindSites(fetches);
        // A fetch seen without its formatting adds nothing where the formatting was seen too.
        std::set<std::pair<int, std::string>> formatted;
        for (const auto& [id, where, known, kinds, asIs] : uses_)
            if (known) formatted.insert({id, where});
        // The sets have merged what was reached along several paths, so a use appears once, and
        // the results come out by id and then by place.
        MessageUses result;
        for (const auto& [id, where, known, kinds, asIs] : uses_) {
            // A fetch carries no argument list, so its entry says "not known". If a formatting
            // call gave the same id at the same place with a known list, that entry tells more and
            // this one is dropped; a fetch shown as it is stays.
            if (!known && !asIs && formatted.count({id, where}) != 0) continue;
            result.uses.push_back({id, where, known, kinds, asIs});
        }
        for (const auto& [where, what] : unresolved_)
            result.unresolved.push_back({where, what});
        return result;
    }

private:
    // Each range comment answers for the function it stands in, or else for the first function
    // defined after it in its file; a comment with no function after it is told.
    void AttachRanges(const std::vector<RangeComment>& ranges) {
        for (const RangeComment& range : ranges) {
            const Tokens& t = m_.files[static_cast<std::size_t>(range.file)].tokens;
            std::size_t k = 0;
            // k becomes the first token on a line below the comment. If the comment stands inside
            // a body, that token lies in the same body; if it stands above a function, the token
            // begins what follows, and FunctionAt finds no body there.
            while (k < t.size() && t[k].line <= range.line)
                ++k;
            int fn = k < t.size() ? FunctionAt(range.file, k) : -1;
            while (fn >= 0 && m_.functions[static_cast<std::size_t>(fn)].parent >= 0)
                fn = m_.functions[static_cast<std::size_t>(fn)].parent;  // a lambda's function
            if (fn < 0) {
                // Looks for the function whose name comes soonest at or after k. Lambdas are left
                // out, because the ranges are attached to the outermost function and looked up by
                // it.
                std::size_t best = t.size();
                const auto found = byFile_.find(range.file);
                if (found != byFile_.end()) {
                    for (const int f : found->second) {
                        const SourceFunction& candidate = m_.functions[static_cast<std::size_t>(f)];
                        if (candidate.parent >= 0 || candidate.nameAt < k ||
                            candidate.nameAt >= best)
                            continue;
                        best = candidate.nameAt;
                        fn = f;
                    }
                }
            }
            if (fn < 0) {
                unresolved_.insert({range.where, "a message range that stands before no function"});
                continue;
            }
            answered_[&m_.functions[static_cast<std::size_t>(fn)]].push_back(range);
        }
    }

    // What a function with range comments computes: its ranges name the ids (each shown as it
    // is), so nothing is left to name here. The ids the check can tell must each lie in one of
    // them, else the comment is wrong, which is told; what it cannot follow the ranges answer
    // for.
    Ids Answered(const SourceFunction& fn, const Ids& ids, const std::string& where) {
        // A function without range comments gets its ids back unchanged. With a comment for 100 to
        // 104, a computed 103 passes quietly, while 107 is told, as it shows that the comment no
        // longer fits the code.
        const auto found = answered_.find(&fn);
        if (found == answered_.end()) return ids;
        for (const int id : ids.ids) {
            const bool inside =
                std::any_of(found->second.begin(), found->second.end(),
                            [&](const RangeComment& r) { return id >= r.first && id <= r.last; });
            if (!inside)
                unresolved_.insert({where, "message " + std::to_string(id) + " that " + fn.name +
                                               " computes lies outside its message ranges"});
        }
        // The empty result also drops the unknowns and the wish to climb. The ids of the ranges
        // reach the final list by another way, added in FindMessageUses from the comments
        // themselves.
        return {};
    }

    void FindSites(bool fetches) {
        // Run calls this twice. The pass over formatting calls leaves in formattedFetches_ each
        // fetch that a format was traced to, and the pass over fetches reads that set; in the
        // other order, formatted texts would be taken as shown as they are.
        for (std::size_t f = 0; f < m_.files.size(); ++f) {
            const SourceFile& file = m_.files[f];
            if ((file.editions & bit_) == 0) continue;
            const Tokens& t = file.tokens;
            for (std::size_t k = 0; k + 1 < t.size(); ++k) {
                if (!t[k].IsIdentifier() || (t[k].editions & bit_) == 0) continue;
                const bool fetch = t[k].text == "GetMessageText" && t[k + 1].Is("(");
                const FormatSink* sink = nullptr;
                for (const auto& s : kFormatSinks)
                    if (t[k].text == s.name) sink = &s;
                if (fetch != fetches || (!fetch && sink == nullptr)) continue;
                const int function = FunctionAt(static_cast<int>(f), k);
                // A name outside every function body, such as a declaration's, is no site.
                if (function < 0 || IsFormatSink(m_.functions[static_cast<std::size_t>(function)]))
                    continue;  // the formatting inside a formatting call is that call's own
                const Node* call = CallAt(static_cast<int>(f), k);
                if (call == nullptr) continue;
                // The bare form "SWindowText(" is passed over; "SWindowText name(...)" and the
                // brace form go on to be resolved.
                if (!fetch && sink->name == "SWindowText" && t[k + 1].Is("(")) continue;
                Site site{static_cast<int>(f), k, call, fetch ? nullptr : sink};
                // The key is the file and the token of the name GetMessageText, the same pair
                // EvalText stores when it reaches the fetch from a format.
                site.shownAsIs = fetch && formattedFetches_.count({site.file, k}) == 0;
                // The chain starts with the site's own function and grows outward by one frame for
                // each caller. The frames sit behind pointers so that their addresses hold while
                // the vector grows, as inner frames point to outer ones.
                std::vector<std::unique_ptr<Frame>> chain;
                auto frame = std::make_unique<Frame>();
                frame->fn = &m_.functions[static_cast<std::size_t>(function)];
                frame->file = static_cast<int>(f);
                chain.push_back(std::move(frame));
                Resolve(site, chain);
            }
        }
    }

    static bool IsFormatSink(const SourceFunction& fn) {
        return std::any_of(std::begin(kFormatSinks), std::end(kFormatSinks),
                           [&](const FormatSink& sink) { return sink.name == fn.name; });
    }

    // Names one formatting or fetching call, which stays the same while the chain of callers
    // changes around it; the tree it points to belongs to parsed_.
    struct Site {
        int file;
        std::size_t token;
        const Node* call;
        const FormatSink* sink;  // null: a fetch by GetMessageText
        bool shownAsIs = false;  // a fetch no formatting takes
    };

    // ---- the call index ----

    void IndexCalls() {
        // Takes in the files of both editions, because CalledInOtherEditionOnly has to see the
        // calls of the other one. Definitions and declarations look like "NAME(" as well and get
        // in, so the users of this index filter by edition and skip the function's own name.
        for (std::size_t f = 0; f < m_.files.size(); ++f) {
            const Tokens& t = m_.files[f].tokens;
            for (std::size_t k = 0; k + 1 < t.size(); ++k) {
                if (!t[k].IsIdentifier()) continue;
                if (t[k + 1].Is("(")) {
                    calls_[t[k].text].push_back({static_cast<int>(f), k});
                } else if (k + 2 < t.size() && t[k + 1].IsIdentifier() &&
                           (t[k + 2].Is("(") || t[k + 2].Is("{")) && IsTypeish(t[k])) {
                    // "TYPE NAME(arguments)": a constructor's call
                    calls_[t[k].text].push_back({static_cast<int>(f), k + 1});
                }
            }
        }
    }

    int FunctionAt(int file, std::size_t token) const {
        // Bodies nest when a lambda stands in a function. Of the bodies around the token, the one
        // that opens last is the innermost, so a token in a lambda gives the lambda and not the
        // function around it.
        int best = -1;
        const auto found = byFile_.find(file);
        if (found == byFile_.end()) return -1;
        for (const int f : found->second) {
            const SourceFunction& fn = m_.functions[static_cast<std::size_t>(f)];
            if (!fn.Contains(token)) continue;
            if (best < 0 || fn.bodyOpen > m_.functions[static_cast<std::size_t>(best)].bodyOpen)
                best = f;
        }
        return best;
    }

    const Node* Parse(int file, std::size_t first, std::size_t limit) {
        // The limit is part of the key because the same start read up to another end may give
        // another tree. The trees live as long as the Finder, so the bare pointers handed out here
        // may be kept in sites, frames and records.
        const auto key = std::make_tuple(file, first, limit);
        auto found = parsed_.find(key);
        if (found != parsed_.end()) return found->second.get();
        const Tokens& t = m_.files[static_cast<std::size_t>(file)].tokens;
        auto node = ParseExpression(t, first, limit);
        const Node* result = node.get();
        parsed_.emplace(key, std::move(node));
        return result;
    }

    // The call whose callee (or constructed variable) is the token.
    const Node* CallAt(int file, std::size_t token) {
        const Tokens& t = m_.files[static_cast<std::size_t>(file)].tokens;
        if (token + 1 >= t.size()) return nullptr;
        // Given the type in "TYPE NAME(...)", moves on to the name, so that both forms are parsed
        // from the token just before the bracket.
        if (t[token + 1].IsIdentifier() && token + 2 < t.size()) ++token;  // TYPE NAME(...)
        if (!t[token + 1].Is("(") && !t[token + 1].Is("{")) return nullptr;
        const std::size_t close = MatchingClose(t, token + 1);
        // The limit lies one past the closing bracket, so nothing after the call, such as
        // ".c_str()" or "+ 1", becomes part of the tree.
        const Node* node = Parse(file, token, close + 1);
        if (node->kind != NodeKind::Call && node->kind != NodeKind::Brace) return nullptr;
        return node;
    }

    // The arguments a call must give: defaults may stand in the declaration, not the definition.
    std::size_t RequiredArgs(const SourceFunction& fn) const {
        // If a header declares f(int a, int b = 0) and the source defines f(int a, int b), the
        // definition asks for 2 arguments and the declaration for 1; the smaller number counts.
        // Declarations with another number of parameters are other overloads and are skipped.
        std::size_t required = fn.RequiredArgs();
        const auto [from, to] = m_.declaredRequired.equal_range(fn.name);
        for (auto it = from; it != to; ++it)
            if (it->second.first == fn.params.size())
                required = std::min(required, it->second.second);
        return required;
    }

    // Whether a file includes a path, directly or through the headers it includes.
    bool Includes(const SourceFile& file, const std::string& path) {
        return IncludeClosure(file.path).count(path) != 0;
    }

    const std::set<std::string>& IncludeClosure(const std::string& path) {
        auto found = closures_.find(path);
        if (found != closures_.end()) return found->second;
        // The entry is made before the walk and filled in place; a std::map keeps its elements
        // where they are. A path goes on the pending list just when it is new to the set, so
        // headers that include each other do not loop. Paths not among the sources are kept but
        // lead no further.
        std::set<std::string>& closure = closures_[path];
        std::vector<std::string> pending{path};
        while (!pending.empty()) {
            const std::string next = pending.back();
            pending.pop_back();
            const auto file = byPath_.find(next);
            if (file == byPath_.end()) continue;
            for (const auto& include : m_.files[static_cast<std::size_t>(file->second)].includes)
                if (closure.insert(include).second) pending.push_back(include);
        }
        return closure;
    }

    // Whether an argument can stand for a parameter of that type: an overload taking a pointer
    // takes no number or list, one taking a number no list or text, one taking a list no number.
    bool ArgumentFits(const SourceFunction& fn, std::size_t param, const Node& arg, int file) {
        const SourceParam& p = fn.params[param];
        if (p.pack) return true;  // a pack binds any argument
        const std::string type =
            TokenText(m_.files[static_cast<std::size_t>(fn.file)].tokens, p.typeFirst, p.typeEnd);
        const bool pointer = type.find('*') != std::string::npos;
        const bool list =
            type.find("span") != std::string::npos || type.find("array") != std::string::npos ||
            type.find("Line") != std::string::npos || type.find("Table") != std::string::npos ||
            type.find("initializer_list") != std::string::npos ||
            type.find("Args") != std::string::npos;
        const MessageArgKind kind = ClassifyType(type);
        // A literal 0 is not counted as a number here, since it may also be a null pointer and
        // must not rule out a pointer parameter.
        bool number = arg.kind == NodeKind::Number && arg.value != 0;
        if (arg.kind == NodeKind::Name) {
            // A named constant of a number type counts like a literal number. A local variable is
            // not looked up, so it rules out no overload.
            for (const SourceConstant* c : Constants(file, arg.text)) {
                const std::string declared = TokenText(
                    m_.files[static_cast<std::size_t>(c->file)].tokens, c->typeFirst, c->typeEnd);
                number = number || (ClassifyType(declared) == MessageArgKind::Number &&
                                    declared.find('*') == std::string::npos);
            }
        }
        const bool braces = arg.kind == NodeKind::Brace && arg.a == nullptr;
        if (pointer && kind != MessageArgKind::Text && (number || braces)) return false;
        if (list && (number || arg.kind == NodeKind::String)) return false;
        // A brace list with at most one item may still initialise a number, as {5} or {} does; two
        // items or more cannot.
        if (!pointer && !list && kind == MessageArgKind::Number &&
            ((braces && arg.items.size() > 1) || arg.kind == NodeKind::String))
            return false;
        return true;
    }

    // The definitions a call of `name` with `argc` arguments at the token may reach (when the
    // call is given, overloads whose parameters cannot take its arguments are left out).
    std::vector<int> Callees(int file, std::size_t token, std::string_view name, std::size_t argc,
                             const Node* call = nullptr) {
        return CalleesIn(bit_, file, token, name, argc, call);
    }

    // The same for the code of an edition.
    std::vector<int> CalleesIn(std::uint8_t bit, int file, std::size_t token, std::string_view name,
                               std::size_t argc, const Node* call) {
        // Candidates must be built in the edition, accept the number of arguments and, when the
        // call is given, be able to take them. File-local functions and lambdas are collected
        // apart from shared ones, because a match among them hides the shared functions of that
        // name.
        std::vector<int> local;
        std::vector<int> shared;
        const auto [from, to] = m_.functionsByName.equal_range(name);
        for (auto it = from; it != to; ++it) {
            const SourceFunction& fn = m_.functions[static_cast<std::size_t>(it->second)];
            if ((fn.editions & bit) == 0) continue;
            if ((m_.files[static_cast<std::size_t>(fn.file)].editions & bit) == 0) continue;
            if (argc < RequiredArgs(fn) || !fn.TakesAtMost(argc)) continue;
            if (call != nullptr) {
                bool fits = true;
                // Arguments beyond the last declared parameter belong to a pack and are not
                // compared.
                for (std::size_t a = 0; a < call->items.size() && a < fn.params.size(); ++a)
                    fits = fits && ArgumentFits(fn, a, *call->items[a], file);
                if (!fits) continue;
            }
            if (fn.local) {
                if (fn.file != file) continue;
                // A lambda can be called by name just inside the function that holds it, so two
                // functions may each have a lambda of the same name without being mixed up.
                if (fn.parent >= 0 &&
                    !m_.functions[static_cast<std::size_t>(fn.parent)].Contains(token))
                    continue;
                local.push_back(it->second);
            } else {
                shared.push_back(it->second);
            }
        }
        if (!local.empty()) return local;
        // Several shared functions of one name are narrowed to those the calling file can see. A
        // definition in "a/b.cpp" counts as seen when "a/b.h" is included, directly or through
        // other headers, or when it stands in the calling file itself.
        if (shared.size() > 1) {
            const SourceFile& caller = m_.files[static_cast<std::size_t>(file)];
            std::vector<int> visible;
            for (const int f : shared) {
                const SourceFunction& fn = m_.functions[static_cast<std::size_t>(f)];
                const std::string& path = m_.files[static_cast<std::size_t>(fn.file)].path;
                std::string header = path;
                if (header.size() > 4 && header.ends_with(".cpp"))
                    header = header.substr(0, header.size() - 4) + ".h";
                if (fn.file == file || Includes(caller, header) || Includes(caller, path))
                    visible.push_back(f);
            }
            // When no include decides, all candidates are kept and their results joined, which may
            // name too many ids but leaves none of them out.
            if (!visible.empty()) return visible;
        }
        return shared;
    }

    // A virtual function of the view and sprite families (OnChildCommand, Update, Show, ...)
    // has many bodies, and a call names no one of them: such a function is not followed to its
    // calls, whose arguments are commands and coordinates, not messages.
    bool IsWidelyOverridden(const SourceFunction& fn) const {
        if (fn.local) return false;
        // Files are counted, not bodies, so several overloads in one source weigh as one, and
        // file-local functions of that name do not count.
        std::set<int> files;
        const auto [from, to] = m_.functionsByName.equal_range(fn.name);
        for (auto it = from; it != to; ++it) {
            const SourceFunction& other = m_.functions[static_cast<std::size_t>(it->second)];
            if (!other.local) files.insert(other.file);
        }
        return files.size() > kMaxWrapperBodies;
    }

    // ---- following a site up its callers ----

    void Resolve(const Site& site, std::vector<std::unique_ptr<Frame>>& chain) {
        // Evaluation starts at the site's own function each time this runs. After a climb its
        // outermost frame is bound to a call, so the same expressions now reach one caller
        // further.
        const Frame& inner = *chain.front();
        Ids ids;
        ArgList args;
        if (site.sink == nullptr) {
            if (site.call->items.empty()) return;
            ids = EvalIds(*site.call->items[0], inner, 0);
        } else {
            int format = site.sink->format;
            const auto& items = site.call->items;
            if (format < 0) {
                for (int i = kFirstVariadicFormat;
                     i <= kLastVariadicFormat && i < static_cast<int>(items.size()); ++i) {
                    const Ids text = EvalText(*items[static_cast<std::size_t>(i)], inner, 0);
                    // A found id, an unknown id and a parameter still to be bound each show that
                    // this argument is a message's text; a buffer or a size gives none of the
                    // three.
                    if (!text.ids.empty() || !text.unknown.empty() || text.fromCaller) {
                        format = i;
                        break;
                    }
                }
                if (format < 0) return;
            }
            if (format >= static_cast<int>(items.size())) return;
            ids = EvalText(*items[static_cast<std::size_t>(format)], inner, 0);
            // The format is a literal or some other text that comes from no message, so there is
            // nothing to check.
            if (ids.ids.empty() && ids.unknown.empty() && !ids.fromCaller) return;
            if (site.sink->args < 0) {
                args.known = true;
                // The items after the format are the arguments, one kind for each: Format(text,
                // name, 3) passes two.
                for (std::size_t i = static_cast<std::size_t>(format) + 1; i < items.size(); ++i)
                    args.kinds.push_back(EvalKind(*items[i], inner, 0));
            } else {
                const auto a = static_cast<std::size_t>(site.sink->args);
                // A call that leaves out the list argument gives a null node, which EvalArgs takes
                // as the empty list.
                args = EvalArgs(a < items.size() ? items[a].get() : nullptr, inner, 0);
            }
        }
        // A site in a function with range comments: they answer for what it cannot follow.
        if (inner.fn != nullptr && answered_.count(inner.fn) != 0)
            ids = Answered(*inner.fn, ids,
                           Where(m_.files[static_cast<std::size_t>(site.file)], site.token));
        // Nothing is left to record or climb for when the format names no message or the
        // function's range comments answered for it.
        if (ids.ids.empty() && ids.unknown.empty() && !ids.fromCaller) return;
        // The list alone can also ask for a climb: a wrapper with a fixed id that passes on its
        // caller's arguments has to be judged call by call. Where the climb succeeds, the calls
        // are recorded in its recursion and nothing is recorded here.
        if (ids.fromCaller || args.fromCaller) {
            const Climbed climbed = Climb(site, chain);
            if (climbed == Climbed::Up) return;
            // A wrapper nobody calls in this edition names nothing.
            if (ids.fromCaller && climbed == Climbed::NoCall) return;
            // An id fixed in the wrapper itself needs no such note; it is recorded below even if
            // the calls cannot be followed.
            if (ids.fromCaller) {
                // Its callers are out of the check's sight (the view system's virtual calls, a
                // pointer): the ids they give go unchecked, which is a problem to tell.
                const Frame& top = *chain.back();
                ids.fromCaller = false;
                ids.unknown.push_back("what the callers of " + top.fn->name +
                                      " give, which the check cannot follow");
            }
            // The callers' list could not be read, so the use is recorded with unknown arguments
            // and will not be compared with its text.
            args = {};
        }
        Record(site, chain, ids, args);
    }

    enum class Climbed : std::uint8_t { Up, NoCall, OutOfSight };

    // Follows the unbound function at the top of the chain to each of its calls: Up when it
    // did, NoCall when nothing calls it in this edition, OutOfSight when its calls cannot be
    // told (a virtual function of many bodies, a function taken by its address, too deep).
    Climbed Climb(const Site& site, std::vector<std::unique_ptr<Frame>>& chain) {
        if (chain.size() >= kMaxDepth) return Climbed::OutOfSight;
        Frame& top = *chain.back();
        const SourceFunction& fn = *top.fn;
        if (IsWidelyOverridden(fn)) return Climbed::OutOfSight;
        const auto found = calls_.find(fn.name);
        // Decides what finding no usable call means: a function whose address is taken may still
        // run from somewhere, while one that is never mentioned that way is simply not called in
        // this edition.
        const Climbed none = AddressTaken(fn) ? Climbed::OutOfSight : Climbed::NoCall;
        if (found == calls_.end()) return none;
        bool any = false;
        for (const auto& [file, token] : found->second) {
            const SourceFile& source = m_.files[static_cast<std::size_t>(file)];
            // Both tests are needed: the first drops sources the edition does not build, the
            // second drops single tokens taken out of it, such as those of bodies marked as not
            // run.
            if ((source.editions & bit_) == 0 || (source.tokens[token].editions & bit_) == 0)
                continue;
            // The index also holds the function's own definition, which is no call of it.
            if (token == fn.nameAt && file == fn.file) continue;
            const int caller = FunctionAt(file, token);
            if (caller < 0) continue;
            // For a constructor's call the index points at the variable, so the parse starts one
            // token earlier, at the type.
            const Node* call = CallAt(file, token - (source.tokens[token].Is(fn.name) ? 0 : 1));
            if (call == nullptr) continue;
            const auto callees = Callees(file, token, fn.name, call->items.size(), call);
            if (callees.empty()) {
                // A call that binds to no definition: what it passes is not followed, so that
                // an id or argument list it gives would go unchecked.
                unresolved_.insert({Where(source, token),
                                    "a call of " + fn.name + " that binds to no definition"});
                // The place has been told, so the function must not pass as one that nobody calls.
                any = true;
                continue;
            }
            // A call of the same name may bind to another overload; it is followed if this
            // function is among its targets or may be reached by virtual dispatch.
            if (std::find_if(callees.begin(), callees.end(),
                             [&](int f) {
                                 return &m_.functions[static_cast<std::size_t>(f)] == &fn;
                             }) == callees.end() &&
                !MayDispatchTo(callees, fn))
                continue;
            const SourceFunction* callerFn = &m_.functions[static_cast<std::size_t>(caller)];
            bool recursive = false;
            // A caller already in the chain means recursion. It is skipped, because following it
            // would repeat the same frames without bringing a new argument from outside.
            for (const auto& frame : chain)
                recursive = recursive || frame->fn == callerFn;
            if (recursive) continue;
            any = true;
            auto next = std::make_unique<Frame>();
            next->fn = callerFn;
            next->file = file;
            // Binds the outermost frame to this one call for the length of the recursion and frees
            // it afterwards, so that the next call starts from the same state. The reference to it
            // stays good while the chain grows, since the vector moves pointers and not frames.
            top.caller = next.get();
            top.call = call;
            top.callAt = token;
            chain.push_back(std::move(next));
            Resolve(site, chain);
            chain.pop_back();
            top.caller = nullptr;
            top.call = nullptr;
        }
        return any ? Climbed::Up : none;
    }

    // Whether a call that binds to member functions may reach `fn` instead: a call of a virtual
    // function through its class's declaration reaches the override of the object's class, so
    // a member function is reached by a call of another member of its name and parameters.
    bool MayDispatchTo(const std::vector<int>& callees, const SourceFunction& fn) const {
        // A call through a base class binds to the base's body, yet an override may run. If the
        // call binds to Show(int) of one class, Show(int) of another may be meant, but Show(long)
        // may not: the parameter types are compared as written.
        if (!IsMember(fn)) return false;
        return std::all_of(callees.begin(), callees.end(), [&](int f) {
            const SourceFunction& other = m_.functions[static_cast<std::size_t>(f)];
            if (!IsMember(other) || other.params.size() != fn.params.size()) return false;
            for (std::size_t p = 0; p < fn.params.size(); ++p)
                if (ParamTypeText(other, p) != ParamTypeText(fn, p)) return false;
            return true;
        });
    }
    std::string ParamTypeText(const SourceFunction& fn, std::size_t param) const {
        const SourceParam& p = fn.params[param];
        return TokenText(m_.files[static_cast<std::size_t>(fn.file)].tokens, p.typeFirst,
                         p.typeEnd);
    }
    static bool IsMember(const SourceFunction& fn) { return fn.member && fn.parent < 0; }

    // Whether the code calls the function only where the other edition is built (a shared
    // function that one edition's code alone reaches): its messages are not this edition's.
    bool CalledInOtherEditionOnly(const SourceFunction& fn) {
        const auto memo = otherEditionOnly_.find(&fn);
        if (memo != otherEditionOnly_.end()) return memo->second;
        const auto found = calls_.find(fn.name);
        // The bit that remains when this edition's is taken away from both.
        const std::uint8_t other = static_cast<std::uint8_t>(kBothEditionBits & ~bit_);
        bool here = false;
        bool elsewhere = false;
        // A function with no recorded call, or with too many bodies to tell its calls apart,
        // leaves both flags false and is therefore not excluded; exclusion needs a call seen in
        // the other edition.
        if (found != calls_.end() && !IsWidelyOverridden(fn)) {
            for (const auto& [file, token] : found->second) {
                const SourceFile& source = m_.files[static_cast<std::size_t>(file)];
                if (token == fn.nameAt && file == fn.file) continue;
                if (FunctionAt(file, token) < 0) continue;
                const Node* call = CallAt(file, token - (source.tokens[token].Is(fn.name) ? 0 : 1));
                if (call == nullptr) continue;
                const std::uint8_t built = source.tokens[token].editions;
                // The call is bound once for each edition that builds it, because the same line
                // may reach different bodies in the two, as when each has its own definition of
                // the callee.
                for (const std::uint8_t bit : {bit_, other}) {
                    if ((built & bit) == 0) continue;
                    for (const int f :
                         CalleesIn(bit, file, token, fn.name, call->items.size(), call)) {
                        if (&m_.functions[static_cast<std::size_t>(f)] != &fn) continue;
                        (bit == bit_ ? here : elsewhere) = true;
                    }
                }
            }
        }
        // A function named without a call (its address in a table of member functions) may be
        // called from anywhere.
        if (elsewhere && !here) here = AddressTaken(fn);
        // Remembered for each function, since Record asks again for every use that ends in it.
        const bool result = elsewhere && !here;
        otherEditionOnly_[&fn] = result;
        return result;
    }

    bool AddressTaken(const SourceFunction& fn) const {
        for (const SourceFile& file : m_.files) {
            if ((file.editions & bit_) == 0) continue;
            // A function of a file's own is named in that file alone.
            if (fn.local && &file != &m_.files[static_cast<std::size_t>(fn.file)]) continue;
            const Tokens& t = file.tokens;
            for (std::size_t k = 1; k + 1 < t.size(); ++k) {
                // Goes by the name as text. "&View::OnShow," or "handler = OnShow;" counts, while
                // a name followed by "(" is a call or declaration. Something else of the same name
                // in such a place counts too, which makes the answer lean towards "taken".
                if (!t[k].Is(fn.name) || (t[k].editions & bit_) == 0) continue;
                if (t[k + 1].Is("(") || t[k + 1].IsIdentifier()) continue;
                if (t[k - 1].Is("&") || t[k - 1].Is("::") || t[k - 1].Is("=") || t[k - 1].Is(","))
                    return true;
            }
        }
        return false;
    }

    void Record(const Site& site, const std::vector<std::unique_ptr<Frame>>& chain, const Ids& ids,
                const ArgList& args) {
        // The outermost function decides: if the other edition alone calls it, the whole chain
        // below it does not run in this one.
        if (chain.back()->fn != nullptr && CalledInOtherEditionOnly(*chain.back()->fn)) return;
        std::string where;
        if (chain.size() > 1) {
            // The frame before the last holds the token of the call made from the last one's file.
            // If A formats, B calls A and C calls B, the place told is where C calls B, the line
            // that chose the message.
            const Frame& last = *chain[chain.size() - 2];
            where = Where(m_.files[static_cast<std::size_t>(chain.back()->file)], last.callAt);
        } else {
            where = Where(m_.files[static_cast<std::size_t>(site.file)], site.token);
        }
        // An id that several calls give is stored for each place, so that a problem can list them.
        for (const int id : ids.ids)
            uses_.insert({id, where, args.known && !args.fromCaller, args.kinds, site.shownAsIs});
        for (const auto& what : ids.unknown)
            unresolved_.insert({where, what});
    }

    // ---- names ----

    std::optional<int> ParamIndex(const Frame& frame, std::string_view name) const {
        if (frame.fn == nullptr) return std::nullopt;
        for (std::size_t p = 0; p < frame.fn->params.size(); ++p)
            if (frame.fn->params[p].name == name) return static_cast<int>(p);
        return std::nullopt;
    }

    std::string ParamType(const Frame& frame, int param) const {
        const SourceParam& p = frame.fn->params[static_cast<std::size_t>(param)];
        return TokenText(m_.files[static_cast<std::size_t>(frame.file)].tokens, p.typeFirst,
                         p.typeEnd);
    }

    // Whether a parameter's type may carry what is followed: a text may be a message's format
    // (a text type, or one the check cannot tell), an id is no text, an argument list is a list.
    bool MayCarryText(const Frame& frame, int param) const {
        const std::string type = ParamType(frame, param);
        return ClassifyType(type) == MessageArgKind::Text || type.empty() ||
               type.find("auto") != std::string::npos || type == "T" || type == "const T &";
    }
    bool MayCarryId(const Frame& frame, int param) const {
        return ClassifyType(ParamType(frame, param)) != MessageArgKind::Text;
    }
    bool MayCarryArgs(const Frame& frame, int param) const {
        const std::string type = ParamType(frame, param);
        return type.find("Arg") != std::string::npos ||
               type.find("initializer_list") != std::string::npos;
    }

    // The argument a parameter is bound to; null when the call leaves it to its default.
    const Node* Argument(const Frame& frame, int param) const {
        // Without a call there is no argument to give, and a place beyond the call's items is a
        // parameter left to its default.
        if (frame.call == nullptr) return nullptr;
        const auto p = static_cast<std::size_t>(param);
        return p < frame.call->items.size() ? frame.call->items[p].get() : nullptr;
    }

    const std::vector<LocalDef>& Locals(const SourceFunction& fn, const std::string& name) {
        const auto key = std::make_pair(&fn, name);
        auto found = locals_.find(key);
        if (found != locals_.end()) return found->second;
        // Goes through the whole body by tokens, without regard to blocks or to which assignment
        // runs first. The result is a list of everything the name is given anywhere in the
        // function; most callers join all of it, and EvalArgs picks by position.
        std::vector<LocalDef> defs;
        const Tokens& t = m_.files[static_cast<std::size_t>(fn.file)].tokens;
        for (std::size_t k = fn.bodyOpen + 1; k + 1 < fn.bodyClose; ++k) {
            if (!t[k].IsIdentifier() || t[k].text != name) continue;
            const SourceToken& before = t[k - 1];
            // After '.', '->' or '::' the name is a member or belongs to a scope and is not this
            // variable.
            if (before.Is(".") || before.Is("->") || before.Is("::")) continue;
            if (before.Is("[") || before.Is(",")) {
                // "for (const auto& [a, b] : range)": the part of each element it names
                std::size_t open = k;
                int part = 0;
                // Walks back to the bracket and counts the commas on the way: in "[id, text]" the
                // name text gets part 1 and id part 0.
                while (open > fn.bodyOpen && !t[open].Is("[")) {
                    if (t[open - 1].Is(",")) ++part;
                    --open;
                }
                const std::size_t close = MatchingClose(t, open);
                if (open > fn.bodyOpen && close + 1 < fn.bodyClose && t[close + 1].Is(":") &&
                    (t[open - 1].Is("auto") || t[open - 1].Is("&")) && InForHead(t, fn, k)) {
                    LocalDef def;
                    def.first = close + 2;
                    def.end = fn.bodyClose;
                    def.rangeFor = true;
                    def.binding = part;
                    defs.push_back(def);
                    continue;
                }
            }
            // the statement's start, for the declared type
            std::size_t s = k;
            // Walks back to where the statement, or the clause or argument in brackets, begins.
            // What lies between there and the name is the type, as "const int" is for "const int
            // id = 5"; for a plain "id = 5" nothing does, and the name is not declared there.
            while (s > fn.bodyOpen + 1 && !t[s - 1].Is(";") && !t[s - 1].Is("{") &&
                   !t[s - 1].Is("}") && !t[s - 1].Is("(") && !t[s - 1].Is(","))
                --s;
            LocalDef def;
            const bool declared = IsTypeish(before) && s < k;
            if (declared) {
                def.typeFirst = s;
                def.typeEnd = k;
            }
            const SourceToken& next = t[k + 1];
            if (next.Is("=")) {
                def.first = k + 2;
                def.end = fn.bodyClose;
                // Just a variable declared in the loop's head gets a bound; an assignment there is
                // kept as an ordinary value.
                if (declared && InForHead(t, fn, k)) LoopLimit(t, fn, k, def);
            } else if (next.Is("{") && declared) {
                // Keeps the braces, so that the value parses as a brace list and not as its first
                // item.
                def.first = k + 1;
                def.end = MatchingClose(t, k + 1) + 1;
            } else if (next.Is("(") && declared) {
                def.first = k + 2;
                def.end = MatchingClose(t, k + 1);
                def.parenList = true;
            } else if (next.Is(":") && declared && InForHead(t, fn, k)) {
                def.first = k + 2;
                def.end = fn.bodyClose;
                def.rangeFor = true;
            } else if (next.Is("[")) {
                const std::size_t close = MatchingClose(t, k + 1);
                if (close + 1 >= fn.bodyClose || !t[close + 1].Is("=")) continue;
                def.first = close + 2;
                def.end = fn.bodyClose;
                // "ids[2] = 7" sets one element, so it is not a value of the whole list. "ids[] =
                // {...}" and "int ids[3] = {...}" give the whole list, and there element stays
                // false.
                def.element = close != k + 2 && !declared;
            } else {
                // The name is merely read here, or used in a form that is not followed as a value.
                continue;
            }
            defs.push_back(def);
        }
        return locals_.emplace(key, std::move(defs)).first->second;
    }

    // The calls of a function that take a variable as an argument, by name.
    const std::vector<LocalDef>& Passes(const SourceFunction& fn, const std::string& name) {
        const auto key = std::make_pair(&fn, name);
        auto found = passes_.find(key);
        if (found != passes_.end()) return found->second;
        std::vector<LocalDef> defs;
        const Tokens& t = m_.files[static_cast<std::size_t>(fn.file)].tokens;
        for (std::size_t k = fn.bodyOpen + 1; k + 1 < fn.bodyClose; ++k) {
            if (!t[k].IsIdentifier() || t[k].text != name) continue;
            // The name must be the whole argument: neighbours other than brackets and commas mean
            // an expression such as "id + 1" or "row.id", which no callee can assign through.
            if (!(t[k - 1].Is("(") || t[k - 1].Is(",")) || !(t[k + 1].Is(",") || t[k + 1].Is(")")))
                continue;
            LocalDef def;
            if (PassedTo(t, fn, k, def)) defs.push_back(def);
        }
        return passes_.emplace(key, std::move(defs)).first->second;
    }

    // The call a variable at k is an argument of: its callee's token, its end and the argument's
    // place; false when the variable stands in no call's argument list (a declaration's).
    static bool PassedTo(const Tokens& t, const SourceFunction& fn, std::size_t k, LocalDef& def) {
        std::size_t open = k;
        std::size_t argument = 0;
        int depth = 0;
        // Walks back to the bracket that encloses the name and counts commas outside nested
        // brackets. In "Fill(request, message, args)" the name message has one comma before it and
        // so is argument 1; the commas inside an earlier "Max(a, b)" are skipped by depth.
        while (open > fn.bodyOpen + 1) {
            --open;
            if (t[open].Is(")") || t[open].Is("]") || t[open].Is("}")) ++depth;
            if (t[open].Is("[") || t[open].Is("{")) {
                // The nearest bracket is an index or a brace list, so the variable is part of an
                // argument and not one itself.
                if (depth == 0) return false;
                --depth;
            }
            if (t[open].Is("(")) {
                if (depth == 0) break;
                --depth;
            }
            if (depth == 0 && t[open].Is(",")) ++argument;
            if (depth == 0 && t[open].Is(";")) return false;
        }
        // The bracket must follow a callee's name; after a keyword such as if or while it encloses
        // a condition.
        if (!t[open].Is("(") || open == 0 || !t[open - 1].IsIdentifier() || t[open - 1].Is("if") ||
            t[open - 1].Is("for") || t[open - 1].Is("while") || t[open - 1].Is("switch") ||
            t[open - 1].Is("return"))
            return false;
        // A declaration "TYPE NAME(a, b)" constructs; it passes nothing on by reference here.
        if (open >= 2 && IsTypeish(t[open - 2]) && !t[open - 2].Is("return")) return false;
        def.passed = true;
        def.first = open - 1;
        def.end = MatchingClose(t, open) + 1;
        def.argument = argument;
        return true;
    }

    // The values a callee assigns to its reference parameter for the variable a call passes;
    // none when it takes the variable by value or by a constant reference, unknown when the
    // call binds to no definition of the tree.
    std::optional<Ids> PassedValues(const std::string& name, const SourceFunction& fn,
                                    const LocalDef& def, const Frame& frame, int depth) {
        const Node* call = Parse(fn.file, def.first, def.end);
        if (call->kind != NodeKind::Call) return std::nullopt;
        const auto callees = CalleesOf(*call, frame);
        if (callees.empty()) {
            // A function the tree only declares: unknown when it takes the variable by a
            // reference it may fill in.
            const auto [from, to] = m_.declaredOutParams.equal_range(call->a->text);
            // The index must equal the argument's place, as other parameters of the declaration
            // say nothing about this variable.
            for (auto it = from; it != to; ++it)
                if (it->second == def.argument)
                    return Ids::Unknown(name + " (passed to " + Text(frame, *call) + ")");
            return std::nullopt;
        }
        std::optional<Ids> ids;
        for (const int f : callees) {
            const SourceFunction& callee = m_.functions[static_cast<std::size_t>(f)];
            if (def.argument >= callee.params.size()) continue;
            const SourceParam& param = callee.params[def.argument];
            const Tokens& ct = m_.files[static_cast<std::size_t>(callee.file)].tokens;
            const std::string type = TokenText(ct, param.typeFirst, param.typeEnd);
            // A value or a constant reference leaves the caller's variable as it was, and an
            // unnamed parameter cannot be assigned.
            if (type.find('&') == std::string::npos || type.starts_with("const ") ||
                param.name.empty())
                continue;
            // Binds the callee to this call, so that an assigned value made from another of its
            // parameters is read from the caller's arguments.
            Frame inner;
            inner.fn = &callee;
            inner.file = callee.file;
            inner.caller = &frame;
            inner.call = call;
            // Set as soon as a reference parameter is found, even if no assignment follows: it
            // tells LocalValues that the name is a local variable, with no value from this call so
            // far.
            if (!ids) ids = Ids{};
            for (std::size_t k = callee.bodyOpen + 1; k + 1 < callee.bodyClose; ++k) {
                if (!ct[k].Is(param.name) || !ct[k + 1].Is("=") || (ct[k].editions & bit_) == 0)
                    continue;
                if (ct[k - 1].Is(".") || ct[k - 1].Is("->") || ct[k - 1].Is("::")) continue;
                ids->Add(EvalIds(*Parse(callee.file, k + 2, callee.bodyClose), inner, depth + 1));
            }
        }
        return ids;
    }

    // The bound of a counting loop whose head declares the variable at k: the condition after
    // the first ";" of the head must begin "NAME < B" or "NAME <= B".
    static void LoopLimit(const Tokens& t, const SourceFunction& fn, std::size_t k, LocalDef& def) {
        // Set before the condition is read. If the condition has no usable bound, the limit stays
        // empty and LoopValues answers unknown instead of taking the start value for the only one.
        def.loop = true;
        std::size_t semicolon = k;
        while (semicolon < fn.bodyClose && !t[semicolon].Is(";")) {
            // Brackets are skipped whole, so a semicolon inside a nested list or lambda does not
            // end the head's first part.
            semicolon = t[semicolon].Is("(") || t[semicolon].Is("{")
                            ? MatchingClose(t, semicolon) + 1
                            : semicolon + 1;
        }
        const std::size_t c = semicolon + 1;
        if (c + 2 >= fn.bodyClose || t[c].text != t[k].text || !t[c].IsIdentifier()) return;
        if (!t[c + 1].Is("<") && !t[c + 1].Is("<=")) return;
        def.inclusive = t[c + 1].Is("<=");
        std::size_t end = c + 2;
        int depth = 0;
        // The bound ends at the semicolon, at "&&" or "||", or at the close of a bracket it did
        // not open. For "i < Count(a, b) && open" it is "Count(a, b)", because the commas and
        // brackets inside the call are passed over.
        while (end < fn.bodyClose) {
            if (t[end].Is("(") || t[end].Is("[")) ++depth;
            if (t[end].Is(")") || t[end].Is("]")) --depth;
            if (depth < 0 || (depth == 0 && (t[end].Is(";") || t[end].Is("&&") || t[end].Is("||"))))
                break;
            ++end;
        }
        def.limitFirst = c + 2;
        def.limitEnd = end;
    }

    static bool InForHead(const Tokens& t, const SourceFunction& fn, std::size_t k) {
        // Walks back to the bracket that encloses the name. A semicolon on the way ends the
        // search, so just the first part of a for head counts: in "for (int i = 0; i < n; ++i)"
        // the first i qualifies and the two others do not.
        int depth = 0;
        for (std::size_t i = k; i > fn.bodyOpen; --i) {
            if (t[i].Is(")")) ++depth;
            if (t[i].Is("(")) {
                if (depth == 0) return i > 0 && t[i - 1].Is("for");
                --depth;
            }
            if (t[i].Is(";") || t[i].Is("{")) return false;
        }
        return false;
    }

    // The constants a name may mean at a place: the file's own first, else those of headers.
    std::vector<const SourceConstant*> Constants(int file, std::string_view name) const {
        std::vector<const SourceConstant*> own;
        std::vector<const SourceConstant*> shared;
        const auto [from, to] = m_.constantsByName.equal_range(name);
        for (auto it = from; it != to; ++it) {
            const SourceConstant& c = m_.constants[static_cast<std::size_t>(it->second)];
            if ((c.editions & bit_) == 0) continue;
            const SourceFile& source = m_.files[static_cast<std::size_t>(c.file)];
            if ((source.editions & bit_) == 0) continue;
            // A constant in another .cpp file cannot be meant, so besides the file's own just
            // those of headers are collected.
            if (c.file == file) {
                own.push_back(&c);
            } else if (source.path.ends_with(".h")) {
                shared.push_back(&c);
            }
        }
        if (!own.empty()) return own;
        // Where headers of both editions hold a constant of that name, the one the file
        // includes is meant.
        if (shared.size() > 1 && file >= 0) {
            // Looks at the file's direct includes. If none of the headers is among them, all the
            // constants stay and their values are joined.
            const auto& includes = m_.files[static_cast<std::size_t>(file)].includes;
            std::vector<const SourceConstant*> included;
            for (const SourceConstant* c : shared) {
                const std::string& path = m_.files[static_cast<std::size_t>(c->file)].path;
                if (std::find(includes.begin(), includes.end(), path) != includes.end())
                    included.push_back(c);
            }
            if (!included.empty()) return included;
        }
        return shared;
    }

    const Node* ConstantInit(const SourceConstant& c) {
        return Parse(c.file, c.initFirst, c.initEnd);
    }

    Frame ConstantFrame(const SourceConstant& c) const {
        Frame frame;
        // With no function in the frame, the names in an initialiser can stand for constants but
        // not for parameters or locals.
        frame.file = c.file;
        frame.fn = nullptr;
        return frame;
    }

    // ---- ids ----

    Ids EvalIds(const Node& n, const Frame& frame, int depth) {
        // Gives the union of the ids the expression may have, without asking which one occurs at
        // run time. Several steps widen the set on purpose: an undecided condition takes both
        // sides and an index takes the whole table. A form that cannot be followed is returned as
        // an unknown with its text.
        if (depth > kMaxDepth) return Ids::Unknown("(too deep)");
        switch (n.kind) {
            case NodeKind::Number: {
                Ids ids;
                // A negative number stands for no message and gives an empty, known result.
                if (n.value >= 0) ids.ids.insert(static_cast<int>(n.value));
                return ids;
            }
            case NodeKind::Unary:
                if (n.text == "-" && n.a->kind == NodeKind::Number) return {};  // a none
                if (n.text == "+") return EvalIds(*n.a, frame, depth + 1);
                return Ids::Unknown(Text(frame, n));
            case NodeKind::Name:
                return NameIds(n, frame, depth);
            case NodeKind::Ternary: {
                // A condition on the edition or on known values picks one branch, so the other
                // edition's id is not charged to this one.
                const auto condition = EvalBool(*n.a, frame, depth + 1);
                if (condition) return EvalIds(*condition ? *n.b : *n.c, frame, depth + 1);
                Ids ids = EvalIds(*n.b, frame, depth + 1);
                ids.Add(EvalIds(*n.c, frame, depth + 1));
                return ids;
            }
            case NodeKind::Binary:
                return BinaryIds(n, frame, depth);
            case NodeKind::Call:
                return CallIds(n, frame, depth);
            case NodeKind::Index:
                // The index is not evaluated: "kLines[mood]" may be any id in kLines, which holds
                // whatever mood is.
                return EvalIds(*n.a, frame, depth + 1);
            case NodeKind::Member:
                return FieldIds(n, frame, depth);
            case NodeKind::Brace: {
                if (n.a != nullptr) return PartsIds(n, frame, depth);
                Ids ids;
                for (const auto& item : n.items)
                    ids.Add(EvalIds(*item, frame, depth + 1));
                return ids;
            }
            default:
                return Ids::Unknown(Text(frame, n));
        }
    }

    // A value made from its parts by a type (std::array<int, 9>{...}, HeroMessageTable(t.data(),
    // 7)): the ids of its parts; a part that holds none (a size) adds nothing.
    Ids PartsIds(const Node& n, const Frame& frame, int depth) {
        // A view of a table and its size (HeroMessageTable(t.data(), 7)): the table alone.
        if (const Node* table = SpanOf(n.items)) return EvalIds(*table, frame, depth + 1);
        Ids ids;
        for (const auto& item : n.items) {
            // A part that gave ids or waits for the caller keeps that and sheds its unknowns; a
            // part with nothing but unknowns, such as a size, is skipped. If no part gave an id,
            // the whole is unknown.
            Ids part = EvalIds(*item, frame, depth + 1);
            if (!part.unknown.empty() && (!part.ids.empty() || part.fromCaller))
                part.unknown.clear();
            if (part.unknown.empty()) ids.Add(part);
        }
        if (ids.ids.empty() && !ids.fromCaller) return Ids::Unknown(Text(frame, n));
        return ids;
    }

    std::string Text(const Frame& frame, const Node& n) const {
        // Used to quote an expression in a report. The node's positions are token indexes, so the
        // frame has to be of the file the node was parsed from.
        return TokenText(m_.files[static_cast<std::size_t>(frame.file)].tokens, n.first, n.end);
    }

    Ids NameIds(const Node& n, const Frame& frame, int depth) {
        // The order of lookup is the table of ranges, then parameters, then locals, then
        // constants. The table comes first because its names are values that the code alone would
        // not reveal; the rest follows the language, where an inner name hides an outer one.
        if (auto range = ComputedRangeOf(n.text, frame, depth)) return *range;
        if (const auto p = ParamIndex(frame, n.text)) {
            // A parameter the function refuses outside a range ("if (good < 0 || good >=
            // kCount) return;") takes any value of it where the caller's cannot be told.
            const auto guarded = GuardedRange(n.text, frame, depth);
            // With a guard and no bound call, the guard's range is the answer, and no climb to the
            // callers follows.
            if (guarded && (frame.detached || frame.caller == nullptr)) return *guarded;
            if (frame.detached || !MayCarryId(frame, *p)) return Ids::Unknown(n.text);
            if (frame.Unbound()) {
                Ids ids;
                ids.fromCaller = true;
                return ids;
            }
            // The item is written in the calling function, so it has to be evaluated in the
            // caller's frame and not in this one.
            const Node* arg = Argument(frame, *p);
            if (arg == nullptr) return Ids::Unknown(n.text + " (left to its default)");
            Ids given = EvalIds(*arg, *frame.caller, depth + 1);
            // The caller's value is the narrower answer and is preferred; the guard's range stands
            // in when that value cannot be told completely.
            if (guarded && !given.Known()) return *guarded;
            return given;
        }
        if (frame.fn != nullptr) {
            if (auto ids = LocalValues(n.text, frame, depth, &Finder::EvalIds)) {
                // The values were gathered from the whole function, so an if around this use may
                // rule some of them out.
                Narrow(*ids, n, frame, depth);
                return *ids;
            }
        }
        if (Constants(frame.file, n.text).empty()) return Ids::Unknown(n.qualified);
        return NamedConstant(n.text, frame, depth);
    }

    using Evaluation = Ids (Finder::*)(const Node&, const Frame&, int);

    // The values of a local variable (of the frame's function, or of the function a lambda is
    // in); nothing when the name is no local variable.
    std::optional<Ids> LocalValues(const std::string& name, const Frame& frame, int depth,
                                   Evaluation evaluate) {
        // Starts in the frame's function and moves out through the enclosing ones when the name is
        // not found, as a lambda may use a variable of the function around it.
        const SourceFunction* fn = frame.fn;
        Frame outer;
        const Frame* at = &frame;
        while (fn != nullptr) {
            const auto& defs = Locals(*fn, name);
            // What the calls it is passed to assign through a reference.
            std::optional<Ids> passed;
            // Assignments through a reference are followed for ids alone; texts and the other
            // evaluations rely on the variable's own definitions.
            if (evaluate == &Finder::EvalIds) {
                for (const LocalDef& def : Passes(*fn, name)) {
                    const auto key = std::make_tuple(fn, def.first, at);
                    if (active_.count(key) != 0) continue;
                    active_.insert(key);
                    if (auto values = PassedValues(name, *fn, def, *at, depth)) {
                        if (!passed) passed = Ids{};
                        passed->Add(*values);
                    }
                    active_.erase(key);
                }
            }
            if (!defs.empty() || passed) {
                Ids ids = passed.value_or(Ids{});
                for (const LocalDef& def : defs) {
                    // A definition under evaluation is not entered again. With "int id = 5;" and
                    // later "id = id + 1;", the second definition reads id, finds itself active
                    // and takes just the 5, so the result is 5 and 6 instead of an endless
                    // descent.
                    const auto key = std::make_tuple(fn, def.first, at);
                    if (active_.count(key) != 0) continue;
                    active_.insert(key);
                    if (def.parenList) {
                        // Starts at the variable's name, two tokens before the first item, so that
                        // "NAME(a, b)" parses as a call whose items are the constructor's
                        // arguments.
                        const Node* list = Parse(fn->file, def.first - 2, def.end + 1);
                        for (const auto& item : list->items)
                            ids.Add((this->*evaluate)(*item, *at, depth + 1));
                    } else if (def.loop && evaluate == &Finder::EvalIds) {
                        ids.Add(LoopValues(*fn, def, *at, depth));
                    } else if (def.binding >= 0) {
                        std::vector<RecordValue> parts;
                        // Takes the bound part from each row of the range; if one row cannot be
                        // told, the variable is unknown as well as whatever was found.
                        if (!Elements(*Parse(fn->file, def.first, def.end), *at, depth + 1,
                                      def.binding, parts)) {
                            ids.Add(Ids::Unknown(name));
                        }
                        for (const RecordValue& value : parts)
                            ids.Add((this->*evaluate)(*value.brace, value.frame, depth + 1));
                    } else {
                        // For a plain range-for the expression is the range itself, so the
                        // variable may be any id the list holds.
                        ids.Add((this->*evaluate)(*Parse(fn->file, def.first, def.end), *at,
                                                  depth + 1));
                    }
                    active_.erase(key);
                }
                return ids;
            }
            if (fn->parent < 0) break;
            // A lambda's capture: the outer function's variable, its parameters unknown.
            outer = Frame{};
            // How the outer function was called is not known from inside the lambda, so its frame
            // is detached and its parameters come out as unknown rather than as a reason to climb.
            outer.fn = &m_.functions[static_cast<std::size_t>(fn->parent)];
            outer.file = fn->file;
            outer.detached = true;
            at = &outer;
            fn = outer.fn;
            if (ParamIndex(outer, name).has_value()) return Ids::Unknown(name);
        }
        return std::nullopt;
    }

    Ids LoopValues(const SourceFunction& fn, const LocalDef& def, const Frame& frame, int depth) {
        // "for (int i = 3; i < 6; ++i)" gives 3, 4 and 5, and "<=" adds 6. With several possible
        // starts or limits the widest span is taken, and the step is not read, so a loop that
        // counts by twos gets the numbers in between too. A limit at or below the start gives no
        // value.
        if (def.limitEnd <= def.limitFirst) return Ids::Unknown("a loop's variable");
        const Ids starts = EvalIds(*Parse(fn.file, def.first, def.end), frame, depth + 1);
        const Ids limits = EvalIds(*Parse(fn.file, def.limitFirst, def.limitEnd), frame, depth + 1);
        if (!starts.Known() || !limits.Known() || starts.ids.empty() || limits.ids.empty())
            return Ids::Unknown("a loop's variable");
        Ids ids;
        const int first = *starts.ids.begin();
        const int last = *limits.ids.rbegin() - (def.inclusive ? 0 : 1);
        if (last - first > static_cast<int>(kMaxIds)) return Ids::Unknown("a loop's variable");
        for (int v = first; v <= last; ++v)
            ids.ids.insert(v);
        return ids;
    }

    // A variable's values where an if tests it: inside "if (id == K)" it is K, in its else
    // branch it is anything but K ("!=" the other way round).
    void Narrow(Ids& ids, const Node& n, const Frame& frame, int depth) {
        // An incomplete set is left as it is, since removing a value from it would not tell what
        // the variable can be.
        if (!ids.Known() || frame.fn == nullptr) return;
        const SourceFunction& fn = *frame.fn;
        const Tokens& t = m_.files[static_cast<std::size_t>(fn.file)].tokens;
        const std::size_t at = n.first;
        for (std::size_t k = fn.bodyOpen + 1; k + 5 < fn.bodyClose && k < at; ++k) {
            if (!t[k].Is("if") || !t[k + 1].Is("(") || !t[k + 2].Is(n.text)) continue;
            const bool equal = t[k + 3].Is("==");
            if (!equal && !t[k + 3].Is("!=")) continue;
            const std::size_t close = MatchingClose(t, k + 1);
            // The condition must be one name, one operator and one token, so the bracket closes
            // five tokens after the if; a longer condition is not used for narrowing.
            if (close != k + 5) continue;
            const Ids tested = EvalIds(*Parse(fn.file, k + 4, close), frame, depth + 1);
            // The tested value must be a single number, else neither branch can be tied to it.
            if (!tested.Known() || tested.ids.size() != 1) continue;
            const int value = *tested.ids.begin();
            const std::size_t thenEnd = StatementEnd(t, close + 1);
            bool only = false;
            bool without = false;
            // Where the variable may be 5 or 6, "if (id == 5) A; else B;" leaves just 5 for a use
            // in A and just 6 for one in B. With "!=" the roles change. A use outside both
            // branches keeps the whole set.
            if (at > close && at <= thenEnd) {
                only = equal;
                without = !equal;
            } else if (thenEnd + 1 < t.size() && t[thenEnd + 1].Is("else") && at > thenEnd + 1 &&
                       at <= StatementEnd(t, thenEnd + 2)) {
                only = !equal;
                without = equal;
            }
            // If the tested value is not among the possible ones, the branch cannot be reached
            // with them and names nothing.
            if (only) ids.ids = ids.ids.count(value) != 0 ? std::set<int>{value} : std::set<int>{};
            if (without) ids.ids.erase(value);
        }
    }

    // False when the constant is already being evaluated, which means that its initialiser leads
    // back to itself. Each successful Enter needs its Leave, else a later use of the constant
    // would look circular.
    bool Enter(const SourceConstant* c) { return activeConstants_.insert(c).second; }
    void Leave(const SourceConstant* c) { activeConstants_.erase(c); }

    Ids BinaryIds(const Node& n, const Frame& frame, int depth) {
        if (n.text != "+" && n.text != "-" && n.text != "*") return Ids::Unknown(Text(frame, n));
        const Ids left = EvalIds(*n.a, frame, depth + 1);
        const Ids right = EvalIds(*n.b, frame, depth + 1);
        Ids ids;
        // Kept even when one side is known: in "base + kOffset" with base a parameter, the sum has
        // no ids yet, and the flag makes Resolve climb until base has a value.
        ids.fromCaller = left.fromCaller || right.fromCaller;
        if (!left.unknown.empty() || !right.unknown.empty()) {
            ids.unknown = left.unknown;
            ids.unknown.insert(ids.unknown.end(), right.unknown.begin(), right.unknown.end());
            // Two unknowns or more are replaced by the text of the whole expression, which reads
            // better in a report than its pieces.
            if (ids.unknown.size() > 1) ids.unknown = {Text(frame, n)};
            return ids;
        }
        if (left.ids.size() * right.ids.size() > kMaxIds) return Ids::Unknown(Text(frame, n));
        // Combines each value of one side with each of the other: 100 or 200, plus 0 or 1, gives
        // 100, 101, 200 and 201.
        for (const int a : left.ids) {
            for (const int b : right.ids) {
                const long long v = n.text == "+"   ? 1LL * a + b
                                    : n.text == "-" ? 1LL * a - b
                                                    : 1LL * a * b;
                // Computed in long long so that a product cannot overflow; results below 0 or from
                // 1048576 up are no ids and are dropped.
                if (v >= 0 && v < (1 << 20)) ids.ids.insert(static_cast<int>(v));
            }
        }
        return ids;
    }

    const LineHelper* LineHelperOf(const SourceFunction& fn) const {
        const std::string& path = m_.files[static_cast<std::size_t>(fn.file)].path;
        for (const auto& helper : kLineHelpers)
            if (helper.file == path && helper.name == fn.name) return &helper;
        return nullptr;
    }

    // The range a function's guard keeps a parameter in: a statement "if (NAME < LOW || NAME
    // >= HIGH) return ...;" (or "> HIGH", either order) in its body.
    std::optional<Ids> GuardedRange(const std::string& name, const Frame& frame, int depth) {
        if (frame.fn == nullptr) return std::nullopt;
        const SourceFunction& fn = *frame.fn;
        const Tokens& t = m_.files[static_cast<std::size_t>(fn.file)].tokens;
        // Takes the first statement of the right form. "if (good < 0 || good >= 12) return;" sets
        // low to 0 and high to 11, so good may be 0 to 11. The return must follow the bracket
        // directly; a return inside braces is not recognised.
        for (std::size_t k = fn.bodyOpen + 1; k + 3 < fn.bodyClose; ++k) {
            if (!t[k].Is("if") || !t[k + 1].Is("(")) continue;
            const std::size_t close = MatchingClose(t, k + 1);
            if (close + 1 >= fn.bodyClose || !t[close + 1].Is("return")) continue;
            const Node* test = Parse(fn.file, k + 2, close);
            if (test->kind != NodeKind::Binary || test->text != "||") continue;
            std::optional<int> low;
            std::optional<int> high;
            for (const Node* side : {test->a.get(), test->b.get()}) {
                // The name has to stand on the left of the comparison, as in "good < 0"; other
                // sides are skipped and leave their bound unset.
                if (side->kind != NodeKind::Binary || side->a->kind != NodeKind::Name ||
                    side->a->text != name)
                    continue;
                // The bound is read outside the function, so that a number or constant counts but
                // a local variable or parameter does not.
                Frame at;
                at.file = fn.file;
                const Ids bound = EvalIds(*side->b, at, depth + 1);
                if (!bound.Known() || bound.ids.size() != 1) continue;
                const int value = *bound.ids.begin();
                if (side->text == "<") low = value;
                if (side->text == ">=") high = value - 1;
                if (side->text == ">") high = value;
            }
            // One bound alone does not limit the parameter, and a reversed or very large range is
            // no usable guard, so the search goes on with the next if.
            if (!low || !high || *high < *low || *high - *low >= static_cast<int>(kMaxIds))
                continue;
            Ids ids;
            for (int v = *low; v <= *high; ++v)
                ids.ids.insert(v);
            return ids;
        }
        return std::nullopt;
    }

    // The values a name takes by the table of computed ranges, in the file of the frame.
    std::optional<Ids> ComputedRangeOf(std::string_view name, const Frame& frame, int depth) {
        const std::string& path = m_.files[static_cast<std::size_t>(frame.file)].path;
        for (const auto& range : kComputedRanges) {
            if (range.name != name || (!range.file.empty() && range.file != path)) continue;
            // A frame with the file alone gives the bounds access to that file's constants and to
            // those of headers.
            Frame at;
            at.file = frame.file;
            const Ids low = EvalIds(Expression(range.low), at, depth + 1);
            const Ids high = EvalIds(Expression(range.high), at, depth + 1);
            if (!low.Known() || !high.Known() || low.ids.size() != 1 || high.ids.size() != 1)
                return Ids::Unknown(std::string(name));
            Ids ids;
            // Both ends are included, which is why the table writes "kTitles - 1" and not
            // "kTitles".
            for (int v = *low.ids.begin(); v <= *high.ids.begin(); ++v)
                ids.ids.insert(v);
            return ids;
        }
        return std::nullopt;
    }

    // An expression of the tables above, parsed once.
    const Node& Expression(std::string_view text) {
        auto found = expressions_.find(text);
        if (found == expressions_.end()) {
            // The tokens are kept together with the tree under the expression's text, so a row
            // that is asked for at many places is tokenized once.
            auto tokens = std::make_unique<Tokens>(TokenizeSource(text));
            auto node = ParseExpression(*tokens, 0, tokens->size());
            found =
                expressions_
                    .emplace(std::string(text), std::make_pair(std::move(tokens), std::move(node)))
                    .first;
        }
        return *found->second.second;
    }

    Ids NamedConstant(std::string_view name, const Frame& frame, int depth) {
        const auto constants = Constants(frame.file, name);
        if (constants.empty()) return Ids::Unknown(std::string(name));
        Ids ids;
        for (const SourceConstant* c : constants) {
            // Constants that are defined through each other end here as an unknown instead of
            // recursing.
            if (!Enter(c)) return Ids::Unknown(std::string(name) + " (circular)");
            // The initialiser belongs to the constant's own file, so it is read with that file's
            // frame and not with that of the place using the name.
            ids.Add(EvalIds(*ConstantInit(*c), ConstantFrame(*c), depth + 1));
            Leave(c);
        }
        return ids;
    }

    // The number of elements of a constant list: kLoops.size().
    std::optional<int> ListSize(const Node& list, const Frame& frame, int depth = 0) {
        if (depth > kMaxDepth) return std::nullopt;
        switch (list.kind) {
            case NodeKind::Name:
                // The first constant found for the name decides; the loop returns in its first
                // round.
                for (const SourceConstant* c : Constants(frame.file, list.text))
                    return ListSize(*ConstantInit(*c), ConstantFrame(*c), depth + 1);
                return std::nullopt;
            case NodeKind::Ternary: {
                const auto condition = EvalBool(*list.a, frame, depth + 1);
                if (!condition) return std::nullopt;
                return ListSize(*condition ? *list.b : *list.c, frame, depth + 1);
            }
            case NodeKind::Call:
                // A call with one argument is taken as a wrapper around the list, and the list
                // inside is counted.
                if (list.items.size() != 1 || list.a->kind != NodeKind::Name) return std::nullopt;
                return ListSize(*list.items[0], frame, depth + 1);
            case NodeKind::Brace:
                // A std::array may be written with doubled braces: {{1, 2, 3}} has a single item,
                // which is itself a list, and counts as 3 like {1, 2, 3}.
                if (list.a == nullptr && list.items.size() == 1 &&
                    list.items[0]->kind == NodeKind::Brace && list.items[0]->a == nullptr)
                    return static_cast<int>(list.items[0]->items.size());  // {{ ... }}
                return static_cast<int>(list.items.size());
            default:
                return std::nullopt;
        }
    }

    Ids LineIds(const LineHelper& helper, const SourceFunction& fn, const Node& call,
                const Frame& frame, int depth) {
        if (call.items.empty()) return Ids::Unknown(Text(frame, call));
        const Ids first = EvalIds(*call.items[0], frame, depth + 1);
        // Returned as it is, so that a first id given by the caller still leads to a climb.
        if (!first.Known()) return first;
        Ids ids;
        for (const int start : first.ids) {
            int length = 1;
            if (helper.shape == LineShape::LengthTable) {
                length = LineLength(fn, helper.lengths, start);
            } else {
                if (call.items.size() < 2) return Ids::Unknown(Text(frame, call));
                const Ids second = EvalIds(*call.items[1], frame, depth + 1);
                // The last id or count must be one number, as with several it would not be clear
                // which of them goes with which start.
                if (!second.Known() || second.ids.size() != 1)
                    return Ids::Unknown(Text(frame, call));
                const int value = *second.ids.begin();
                // From 100 with a last id of 104 the length is 104 - 100 + 1 = 5; with a count the
                // second argument is the length itself. A length of zero or less adds nothing.
                length = helper.shape == LineShape::FirstLast ? value - start + 1 : value;
            }
            for (int i = 0; i < std::min(length, kLineLength); ++i)
                ids.ids.insert(start + i);
        }
        return ids;
    }

    // The count a table of {first id, count} pairs gives a line; 1 when it names none.
    int LineLength(const SourceFunction& fn, std::string_view table, int first) {
        // The table is looked up from the helper's own file, not from the calling one. An id
        // without a pair has length 1, so it stands for itself.
        for (const SourceConstant* c : Constants(fn.file, table)) {
            const Node* init = ConstantInit(*c);
            const Node* list = init;
            if (list->kind == NodeKind::Brace && list->items.size() == 1 &&
                list->items[0]->kind == NodeKind::Brace && !list->items[0]->items.empty() &&
                list->items[0]->items[0]->kind == NodeKind::Brace)
                list = list->items[0].get();  // {{ {a, b}, ... }}
            for (const auto& pair : list->items) {
                if (pair->kind != NodeKind::Brace || pair->items.size() != 2) continue;
                if (pair->items[0]->kind == NodeKind::Number && pair->items[0]->value == first &&
                    pair->items[1]->kind == NodeKind::Number)
                    return static_cast<int>(pair->items[1]->value);
            }
        }
        return 1;
    }

    // Who a call may reach: the functions of the tree it names.
    std::vector<int> CalleesOf(const Node& call, const Frame& frame) {
        const Node& callee = *call.a;
        std::string name;
        // The name is read from a plain callee or from the last part of "object.Name"; a callee of
        // another form has no name and reaches nothing.
        if (callee.kind == NodeKind::Name) name = callee.text;
        if (callee.kind == NodeKind::Member) name = callee.text;
        if (name.empty()) return {};
        return Callees(frame.file, callee.first, name, call.items.size(), &call);
    }

    static bool IsCast(const Node& callee) {
        // Covers the named casts and the calls written as a type, such as int(x). For ids the cast
        // is looked through; for argument kinds its target type decides.
        return callee.kind == NodeKind::Name &&
               (callee.text.ends_with("_cast") || callee.text == "int" || callee.text == "size_t" ||
                callee.text == "int32_t" || callee.text == "uint32_t" || callee.text == "int64_t");
    }

    Ids CallIds(const Node& n, const Frame& frame, int depth) {
        const Node& callee = *n.a;
        // The forms are tried from the most certain to the least: casts, the table of ranges,
        // container access, the bodies in the tree, and last a type built from its parts. A
        // function in the range table, such as GetPersonality, is thus not followed into its body.
        if (IsCast(callee) && !n.items.empty()) return EvalIds(*n.items[0], frame, depth + 1);
        const std::string& name = callee.text;
        if (auto range = ComputedRangeOf(name, frame, depth)) return *range;
        // Access to a part of a container is taken as the whole container, since it is not known
        // here which element or stretch is meant.
        if (callee.kind == NodeKind::Member &&
            (name == "data" || name == "begin" || name == "front" || name == "back" ||
             name == "at" || name == "get" || name == "first" || name == "last" ||
             name == "subspan"))
            return EvalIds(*callee.a, frame, depth + 1);
        if (callee.kind == NodeKind::Member && name == "size") {
            // A size is a plain number here, of use in sums and loop bounds such as "i <
            // kLoops.size()"; if it cannot be told, the call goes on to the steps below.
            if (const auto size = ListSize(*callee.a, frame, depth + 1)) {
                Ids ids;
                ids.ids.insert(*size);
                return ids;
            }
        }
        const auto callees = CalleesOf(n, frame);
        if (!callees.empty()) {
            Ids ids;
            // When several bodies may be meant, what they return is joined.
            for (const int f : callees) {
                const SourceFunction& fn = m_.functions[static_cast<std::size_t>(f)];
                if (const LineHelper* helper = LineHelperOf(fn)) {
                    ids.Add(LineIds(*helper, fn, n, frame, depth));
                } else {
                    // A callee with range comments answers for its own results, so its caller gets
                    // no ids from it and no unknowns either.
                    ids.Add(
                        Answered(fn, Returns(fn, n, frame, depth, &Finder::EvalIds),
                                 Where(m_.files[static_cast<std::size_t>(fn.file)], fn.nameAt)));
                }
            }
            return ids;
        }
        // A type made from its parts: std::array<int, 9>{...}, HeroMessageTable(t.data(), 7).
        if (callee.kind == NodeKind::Name && IsTypeName(callee)) return PartsIds(n, frame, depth);
        return Ids::Unknown(Text(frame, n));
    }

    bool IsTypeName(const Node& name) const {
        // A guess by spelling: a name from std, or one with a capital first letter that no
        // function of the tree bears, is taken for a type.
        if (name.qualified.starts_with("std::")) return true;
        if (m_.functionsByName.count(name.text) != 0) return false;
        return !name.text.empty() && (std::isupper(static_cast<unsigned char>(name.text[0])) != 0);
    }

    // The union of what a function returns, its parameters bound to the call's arguments.
    Ids Returns(const SourceFunction& fn, const Node& call, const Frame& frame, int depth,
                Evaluation evaluate) {
        if (depth > kMaxDepth) return Ids::Unknown(fn.name + " (too deep)");
        const auto key = std::make_tuple(&fn, std::size_t{0}, &frame);
        // The same function entered again from the same frame adds nothing, so a recursion ends
        // with what its other return statements give.
        if (active_.count(key) != 0) return {};
        active_.insert(key);
        Frame inner;
        inner.fn = &fn;
        inner.file = fn.file;
        inner.caller = &frame;
        inner.call = &call;
        Ids ids;
        const Tokens& t = m_.files[static_cast<std::size_t>(fn.file)].tokens;
        for (std::size_t k = fn.bodyOpen + 1; k < fn.bodyClose; ++k) {
            if (!t[k].Is("return") || (t[k].editions & bit_) == 0) continue;
            // The function's index is its distance from the start of the list; a return whose
            // innermost body has another index belongs to a lambda inside.
            if (FunctionAt(fn.file, k) != static_cast<int>(&fn - m_.functions.data()))
                continue;  // a lambda's
            // A return without a value contributes nothing to the result.
            if (k + 1 < fn.bodyClose && t[k + 1].Is(";")) continue;
            ids.Add((this->*evaluate)(*Parse(fn.file, k + 1, fn.bodyClose), inner, depth + 1));
        }
        active_.erase(key);
        return ids;
    }

    // A field of a record: kMessages.enterPort, r.message for a row r of a table, m.confirm for
    // the record a function returns.
    Ids FieldIds(const Node& n, const Frame& frame, int depth) {
        if (auto range = ComputedRangeOf(n.text, frame, depth)) return *range;
        const Node& object = *n.a;
        // A pair's halves: both of whatever the pair may be.
        if (n.text == "first" || n.text == "second") return EvalIds(object, frame, depth + 1);
        // Strips dereferences, indexes and member steps to find the name the object begins with:
        // for "table[i].lines" that is table.
        const Node* root = &object;
        while (root->a != nullptr &&
               (root->kind == NodeKind::Unary || root->kind == NodeKind::Index ||
                root->kind == NodeKind::Member))
            root = root->a.get();
        if (root->kind == NodeKind::Name && frame.Unbound() && ParamIndex(frame, root->text)) {
            Ids ids;
            ids.fromCaller = true;  // a record the caller gives
            return ids;
        }
        std::vector<RecordValue> records;
        // Records can say just yes or no, so this flag carries the reason out: it is cleared
        // before the call and, if set afterwards, turns the failure into a climb to the callers
        // instead of an unknown.
        recordFromCaller_ = false;
        if (!Records(object, frame, depth + 1, "", records)) {
            if (recordFromCaller_) {
                Ids ids;
                ids.fromCaller = true;  // a record the caller gives
                return ids;
            }
            return Ids::Unknown(Text(frame, n));
        }
        Ids ids;
        for (const RecordValue& record : records) {
            if (record.brace == nullptr) {
                ids.Add(AssignedField(record, n.text, depth));
                continue;
            }
            // A record made empty ("SLines lines{};") before its fields are given holds no id.
            if (record.brace->items.empty() && record.brace->a == nullptr) continue;
            const auto index = FieldIndex(record, n.text);
            // Without a definite place for the field, or with fewer items in the list than that
            // place needs, the whole field is reported as unknown, not just this record's share.
            if (!index || *index >= record.brace->items.size()) return Ids::Unknown(Text(frame, n));
            ids.Add(EvalIds(*record.brace->items[*index], record.frame, depth + 1));
        }
        return ids;
    }

    bool AssignsFields(const SourceFunction& fn, const std::string& name) const {
        const Tokens& t = m_.files[static_cast<std::size_t>(fn.file)].tokens;
        for (std::size_t k = fn.bodyOpen + 1; k + 3 < fn.bodyClose; ++k) {
            if (t[k].Is(name) && t[k + 1].Is(".") && t[k + 2].IsIdentifier() && t[k + 3].Is("="))
                return true;
        }
        return false;
    }

    // The values assigned to a field of a local record in its function: "NAME.field = value".
    Ids AssignedField(const RecordValue& record, const std::string& field, int depth) {
        const SourceFunction& fn = *record.frame.fn;
        const Tokens& t = m_.files[static_cast<std::size_t>(fn.file)].tokens;
        Ids ids;
        bool any = false;
        // Collects the assignments to that field in the whole body, whichever branch they are in,
        // and joins their values.
        for (std::size_t k = fn.bodyOpen + 1; k + 3 < fn.bodyClose; ++k) {
            if (!t[k].Is(record.local) || !(t[k + 1].Is(".") || t[k + 1].Is("->")) ||
                !t[k + 2].Is(field) || !t[k + 3].Is("="))
                continue;
            if ((t[k].editions & bit_) == 0) continue;
            any = true;
            ids.Add(EvalIds(*Parse(fn.file, k + 4, fn.bodyClose), record.frame, depth + 1));
        }
        // A record that is assigned some fields but not this one has no value for it that can be
        // told.
        if (!any) return Ids::Unknown(record.local + "." + field);
        return ids;
    }

    // Where a field stands in a record: by the record's type, else by the one record type of
    // the file (or of the tree) that has such a field.
    std::optional<std::size_t> FieldIndex(const RecordValue& record, const std::string& field) {
        std::vector<const std::vector<std::string>*> typed;
        std::vector<const std::vector<std::string>*> sameFile;
        std::vector<const std::vector<std::string>*> anywhere;
        // Collects the record types that have this field, in three circles: those of the record's
        // own type name, those of its file, and those of the whole tree. The narrowest circle with
        // candidates decides and must hold exactly one; two types of the same name leave the place
        // undecided.
        for (const auto& [key, names] : m_.fields) {
            if (std::find(names.begin(), names.end(), field) == names.end()) continue;
            if (!record.type.empty() && key.second == record.type) typed.push_back(&names);
            if (key.first == record.frame.file) sameFile.push_back(&names);
            anywhere.push_back(&names);
        }
        const std::vector<std::string>* names = nullptr;
        if (typed.size() == 1)
            names = typed[0];
        else if (typed.empty() && sameFile.size() == 1)
            names = sameFile[0];
        else if (typed.empty() && sameFile.empty() && anywhere.size() == 1)
            names = anywhere[0];
        if (names == nullptr) return std::nullopt;
        return static_cast<std::size_t>(std::find(names->begin(), names->end(), field) -
                                        names->begin());
    }

    // The record type a declaration's type names: its last name that is a record of the tree
    // (std::array<SRefusal, 12> names SRefusal).
    std::string RecordType(int file, std::size_t first, std::size_t end) const {
        const Tokens& t = m_.files[static_cast<std::size_t>(file)].tokens;
        std::string found;
        for (std::size_t k = first; k < end && k < t.size(); ++k) {
            if (!t[k].IsIdentifier()) continue;
            // The record types known to the model are the keys of its field lists; later matches
            // replace earlier ones, which is what makes the innermost type of a template win.
            for (const auto& [key, names] : m_.fields)
                if (key.second == t[k].text) found = t[k].text;
        }
        return found;
    }

    // The records a value may be; false when the check cannot tell.
    bool Records(const Node& n, const Frame& frame, int depth, const std::string& type,
                 std::vector<RecordValue>& out) {
        // On success the records are appended to out, which may already hold others. On failure
        // some may have been added before the doubt arose, so a caller that gets false must not
        // use the list.
        if (depth > kMaxDepth) return false;
        switch (n.kind) {
            case NodeKind::Brace:
                // A type written at the brace list itself is more certain than the one handed down
                // from a declaration.
                out.push_back({&n, n.a != nullptr ? n.a->text : type, frame});
                return true;
            case NodeKind::Ternary: {
                const auto condition = EvalBool(*n.a, frame, depth + 1);
                if (condition)
                    return Records(*condition ? *n.b : *n.c, frame, depth + 1, type, out);
                return Records(*n.b, frame, depth + 1, type, out) &&
                       Records(*n.c, frame, depth + 1, type, out);
            }
            case NodeKind::Unary:
                if (n.text == "*" || n.text == "&")
                    return Records(*n.a, frame, depth + 1, type, out);
                return false;
            case NodeKind::Index:
                // The index is not evaluated, so the element may be any row of the table.
                return Elements(*n.a, frame, depth + 1, -1, out);
            case NodeKind::Member: {
                // A record that is a field of records: "lines.battle" for a row of a table.
                std::vector<RecordValue> outer;
                if (!Records(*n.a, frame, depth + 1, "", outer)) return false;
                for (const RecordValue& record : outer) {
                    if (record.brace == nullptr) return false;
                    // An empty outer record has no such field written, and adds nothing instead of
                    // making the whole fail.
                    if (record.brace->items.empty() && record.brace->a == nullptr) continue;
                    const auto index = FieldIndex(record, n.text);
                    if (!index || *index >= record.brace->items.size()) return false;
                    const Node& field = *record.brace->items[*index];
                    if (field.kind != NodeKind::Brace) return false;
                    out.push_back(
                        {&field, field.a != nullptr ? field.a->text : type, record.frame});
                }
                return true;
            }
            case NodeKind::Call: {
                // Each body the call may reach must give records in all its return statements; one
                // that cannot be followed makes the whole answer unknown.
                const auto callees = CalleesOf(n, frame);
                if (callees.empty()) return false;
                for (const int f : callees) {
                    const SourceFunction& fn = m_.functions[static_cast<std::size_t>(f)];
                    const std::string returned = RecordType(fn.file, fn.typeFirst, fn.typeEnd);
                    Frame inner;
                    inner.fn = &fn;
                    inner.file = fn.file;
                    inner.caller = &frame;
                    inner.call = &n;
                    const Tokens& t = m_.files[static_cast<std::size_t>(fn.file)].tokens;
                    bool any = false;
                    for (std::size_t k = fn.bodyOpen + 1; k < fn.bodyClose; ++k) {
                        if (!t[k].Is("return") || (t[k].editions & bit_) == 0) continue;
                        if (FunctionAt(fn.file, k) != f) continue;  // a lambda's
                        if (k + 1 < fn.bodyClose && t[k + 1].Is(";")) continue;
                        std::vector<RecordValue> found;
                        if (!Records(*Parse(fn.file, k + 1, fn.bodyClose), inner, depth + 1,
                                     returned, found))
                            return false;
                        for (RecordValue& r : found)
                            out.push_back(std::move(r));
                        any = true;
                    }
                    // A body without a readable return says nothing about its record, which must
                    // not pass for "no record".
                    if (!any) return false;
                }
                return true;
            }
            case NodeKind::Name: {
                if (n.text == "nullptr") return true;  // no record at all
                if (const auto p = ParamIndex(frame, n.text)) {
                    // Remembers that a record hangs on a caller not yet bound; FieldIds reads this
                    // after the failure and asks for the climb.
                    if (frame.Unbound()) recordFromCaller_ = true;
                    const Node* arg = Argument(frame, *p);
                    if (arg == nullptr || frame.caller == nullptr || frame.detached) return false;
                    return Records(*arg, *frame.caller, depth + 1, type, out);
                }
                if (frame.fn != nullptr) {
                    const auto& defs = Locals(*frame.fn, n.text);
                    // No value is given to the name as a whole, but its fields are set singly, so
                    // the variable itself is handed out for AssignedField to look up.
                    if (defs.empty() && AssignsFields(*frame.fn, n.text)) {
                        out.push_back({nullptr, type, frame, n.text});
                        return true;
                    }
                    if (!defs.empty()) {
                        std::vector<RecordValue> found;
                        for (const LocalDef& def : defs) {
                            const Node* value = Parse(frame.fn->file, def.first, def.end);
                            const std::string declared =
                                RecordType(frame.fn->file, def.typeFirst, def.typeEnd);
                            // A range-for gives the rows of the list and a plain value is followed
                            // as it is. A constructor's arguments or a single element do not show
                            // which fields they fill, so they count as not told.
                            const bool ok =
                                def.rangeFor
                                    ? Elements(*value, frame, depth + 1, def.binding, found)
                                    : !def.parenList && !def.element &&
                                          Records(*value, frame, depth + 1,
                                                  declared.empty() ? type : declared, found);
                            if (!ok) return false;
                        }
                        DropGuardedRecords(n, frame, depth, found);
                        for (RecordValue& record : found)
                            out.push_back(std::move(record));
                        return true;
                    }
                }
                const auto constants = Constants(frame.file, n.text);
                if (constants.empty()) return false;
                for (const SourceConstant* c : constants) {
                    const std::string declared = RecordType(c->file, c->typeFirst, c->typeEnd);
                    // Each constant must be understood; the records carry the frame of their own
                    // file, where the names in their fields are looked up.
                    if (!Records(*ConstantInit(*c), ConstantFrame(*c), depth + 1,
                                 declared.empty() ? type : declared, out))
                        return false;
                }
                return true;
            }
            default:
                return false;
        }
    }

    // Leaves out the records a local cannot be where it is used: a statement "if (NAME.FIELD ==
    // VALUE) return ...;" before the use returns for the records whose field is that value.
    void DropGuardedRecords(const Node& n, const Frame& frame, int depth,
                            std::vector<RecordValue>& records) {
        const SourceFunction& fn = *frame.fn;
        const Tokens& t = m_.files[static_cast<std::size_t>(fn.file)].tokens;
        // Looks just at statements that come before the use. After "if (row.message == 0) return;"
        // the rows whose message is 0 no longer count, while the others stay.
        for (std::size_t k = fn.bodyOpen + 1; k + 8 < fn.bodyClose && k < n.first; ++k) {
            if (!t[k].Is("if") || !t[k + 1].Is("(") || !t[k + 2].Is(n.text) || !t[k + 3].Is(".") ||
                !t[k + 4].IsIdentifier() || !t[k + 5].Is("=="))
                continue;
            const std::size_t close = MatchingClose(t, k + 1);
            // The return must follow the condition directly, since otherwise the code after the if
            // could still run with that record.
            if (close + 1 >= n.first || !t[close + 1].Is("return")) continue;
            const Ids tested = EvalIds(*Parse(fn.file, k + 6, close), frame, depth + 1);
            if (!tested.Known() || tested.ids.size() != 1) continue;
            const int value = *tested.ids.begin();
            const std::string& field = t[k + 4].text;
            std::erase_if(records, [&](const RecordValue& record) {
                if (record.brace == nullptr) return false;
                const auto index = FieldIndex(record, field);
                if (!index || *index >= record.brace->items.size()) return false;
                const Ids ids = EvalIds(*record.brace->items[*index], record.frame, depth + 1);
                // A row is dropped just when its field is known to be that one value; if the field
                // may be something else too, the row stays.
                return ids.Known() && ids.ids == std::set<int>{value};
            });
        }
    }

    // The elements of a list (a constant table, or a local or parameter naming one), or with
    // `part` >= 0 that part of each element.
    bool Elements(const Node& list, const Frame& frame, int depth, int part,
                  std::vector<RecordValue>& out) {
        std::vector<RecordValue> lists;
        if (!Records(list, frame, depth + 1, "", lists)) return false;
        for (const RecordValue& value : lists) {
            const Node* brace = value.brace;
            // Looks through the second pair of braces that a std::array of rows may carry, so that
            // the items below are the rows and not one list holding them.
            if (brace->a == nullptr && brace->items.size() == 1 &&
                brace->items[0]->kind == NodeKind::Brace && brace->items[0]->a == nullptr &&
                !brace->items[0]->items.empty() &&
                brace->items[0]->items[0]->kind == NodeKind::Brace)
                brace = brace->items[0].get();  // {{ {..}, {..} }}
            for (const auto& item : brace->items) {
                // For a structured binding the named part of each row is wanted, with the frame of
                // the table: part 1 of the row {12, kGreeting} is kGreeting. A row that is no
                // brace list or is too short makes the answer unknown.
                if (part >= 0) {
                    if (item->kind != NodeKind::Brace ||
                        static_cast<std::size_t>(part) >= item->items.size())
                        return false;
                    out.push_back(
                        {item->items[static_cast<std::size_t>(part)].get(), "", value.frame});
                } else {
                    if (item->kind != NodeKind::Brace) return false;
                    out.push_back(
                        {item.get(), item->a != nullptr ? item->a->text : value.type, value.frame});
                }
            }
        }
        return true;
    }

    // A value a comparison may be decided on: a number, a named constant, a parameter (what the
    // caller passes) and sums of them. A local variable is not: the check knows the values it is
    // given, not those a loop or an increment leaves in it when the comparison runs.
    bool Steady(const Node& n, const Frame& frame) {
        switch (n.kind) {
            case NodeKind::Number:
                return true;
            case NodeKind::Name:
                // A parameter hides a constant of the same name, so it is looked for first;
                // whether its value can really be told is left to CompareIds.
                if (ParamIndex(frame, n.text)) return true;
                if (frame.fn != nullptr && !Locals(*frame.fn, n.text).empty()) return false;
                return !Constants(frame.file, n.text).empty();
            case NodeKind::Unary:
                return n.text == "+" && Steady(*n.a, frame);
            case NodeKind::Binary:
                return (n.text == "+" || n.text == "-" || n.text == "*") && Steady(*n.a, frame) &&
                       Steady(*n.b, frame);
            default:
                return false;
        }
    }

    // A comparison of two sides whose values the check can tell ("id >= 1346" where the caller
    // passes 1349): true or false when it holds for every pair of values or for none, unknown
    // otherwise (a value of run time, a side that is none).
    std::optional<bool> CompareIds(const Node& n, const Frame& frame, int depth) {
        static constexpr std::string_view kComparisons[] = {"<", "<=", ">", ">=", "==", "!="};
        if (std::find(std::begin(kComparisons), std::end(kComparisons), n.text) ==
            std::end(kComparisons))
            return std::nullopt;
        // A side that may change between its definition and the comparison is refused before its
        // values are asked for, as they would not show the value at that moment.
        if (!Steady(*n.a, frame) || !Steady(*n.b, frame)) return std::nullopt;
        const Ids left = EvalIds(*n.a, frame, depth + 1);
        const Ids right = EvalIds(*n.b, frame, depth + 1);
        if (!left.Known() || !right.Known() || left.ids.empty() || right.ids.empty() ||
            left.ids.size() * right.ids.size() > kMaxIds)
            return std::nullopt;
        // All pairs are compared. For "a < b" with b = 4, an a of 1 or 3 holds in each case and
        // gives true, while 3 or 5 holds in one and fails in the other, so nothing is decided.
        bool anyTrue = false;
        bool anyFalse = false;
        for (const int a : left.ids) {
            for (const int b : right.ids) {
                const bool holds = n.text == "<"    ? a < b
                                   : n.text == "<=" ? a <= b
                                   : n.text == ">"  ? a > b
                                   : n.text == ">=" ? a >= b
                                   : n.text == "==" ? a == b
                                                    : a != b;
                (holds ? anyTrue : anyFalse) = true;
            }
        }
        if (anyTrue && anyFalse) return std::nullopt;
        return anyTrue;
    }

    std::optional<bool> EvalBool(const Node& n, const Frame& frame, int depth) {
        if (depth > kMaxDepth) return std::nullopt;
        switch (n.kind) {
            case NodeKind::Number:
                return n.value != 0;
            case NodeKind::Name: {
                // The edition under check answers for these two names. That makes the limits read
                // from edition/limits.def, written as "kIsBase ? A : B", come to a single value.
                if (n.text == "kIsBase") return base_;
                if (n.text == "kIsEnhanced") return !base_;
                if (ParamIndex(frame, n.text)) return std::nullopt;
                for (const SourceConstant* c : Constants(frame.file, n.text)) {
                    const std::string type =
                        TokenText(m_.files[static_cast<std::size_t>(c->file)].tokens, c->typeFirst,
                                  c->typeEnd);
                    // A constant of another type is not decided by its name alone; the first
                    // constant found settles the question.
                    if (type.find("bool") == std::string::npos) return std::nullopt;
                    if (!Enter(c)) return std::nullopt;
                    const auto value = EvalBool(*ConstantInit(*c), ConstantFrame(*c), depth + 1);
                    Leave(c);
                    return value;
                }
                return std::nullopt;
            }
            case NodeKind::Unary:
                if (n.text == "!") {
                    const auto value = EvalBool(*n.a, frame, depth + 1);
                    if (value) return !*value;
                }
                return std::nullopt;
            case NodeKind::Binary: {
                if (n.text != "&&" && n.text != "||") return CompareIds(n, frame, depth);
                const auto left = EvalBool(*n.a, frame, depth + 1);
                const auto right = EvalBool(*n.b, frame, depth + 1);
                if (n.text == "&&") {
                    // One false side settles "&&" even if the other cannot be told, and one true
                    // side settles "||" below, so a test of the edition still decides a condition
                    // that also looks at a run-time value.
                    if ((left && !*left) || (right && !*right)) return false;
                    if (left && right) return true;
                } else {
                    if ((left && *left) || (right && *right)) return true;
                    if (left && right) return false;
                }
                return std::nullopt;
            }
            default:
                return std::nullopt;
        }
    }

    // ---- texts: the messages a format comes from ----

    Ids EvalText(const Node& n, const Frame& frame, int depth) {
        // Traces an expression back to the messages whose text it may be. An empty result means
        // that it comes from no message, as a literal does. Unlike EvalIds this reports no form it
        // cannot follow; the unknowns in its result come from the id expressions of the fetches.
        if (depth > kMaxDepth) return {};
        switch (n.kind) {
            case NodeKind::Name: {
                if (const auto p = ParamIndex(frame, n.text)) {
                    if (frame.detached || !MayCarryText(frame, *p)) return {};
                    if (frame.Unbound()) {
                        Ids ids;
                        ids.fromCaller = true;
                        return ids;
                    }
                    const Node* arg = Argument(frame, *p);
                    // A parameter left to its default gets no text from this call.
                    return arg == nullptr ? Ids{} : EvalText(*arg, *frame.caller, depth + 1);
                }
                if (frame.fn != nullptr) {
                    // Reuses the walk over definitions with this function as the evaluator, so
                    // that "text = GetMessageText(id)" is followed from the variable to the fetch.
                    if (auto ids = LocalValues(n.text, frame, depth, &Finder::EvalText))
                        return *ids;
                }
                return {};
            }
            case NodeKind::Ternary: {
                const auto condition = EvalBool(*n.a, frame, depth + 1);
                if (condition) return EvalText(*condition ? *n.b : *n.c, frame, depth + 1);
                Ids ids = EvalText(*n.b, frame, depth + 1);
                ids.Add(EvalText(*n.c, frame, depth + 1));
                return ids;
            }
            case NodeKind::Call: {
                const Node& callee = *n.a;
                if (callee.kind == NodeKind::Name && callee.text == "GetMessageText") {
                    // Notes that a format takes this fetch, by the place of the name. The second
                    // pass of FindSites reads the note and does not treat the fetch as a text
                    // shown unformatted.
                    formattedFetches_.insert({frame.file, n.first});
                    if (n.items.empty()) return {};
                    return EvalIds(*n.items[0], frame, depth + 1);
                }
                if (callee.kind == NodeKind::Member &&
                    (callee.text == "c_str" || callee.text == "data"))
                    return EvalText(*callee.a, frame, depth + 1);
                // A text type built from one value, such as CString(text), has the value's text.
                if (callee.kind == NodeKind::Name && IsTypeName(callee) && n.items.size() == 1)
                    return EvalText(*n.items[0], frame, depth + 1);
                Ids ids;
                for (const int f : CalleesOf(n, frame)) {
                    const SourceFunction& fn = m_.functions[static_cast<std::size_t>(f)];
                    // A function of the tree that returns a text is followed through its return
                    // statements, with its parameters bound to this call.
                    ids.Add(Returns(fn, n, frame, depth, &Finder::EvalText));
                }
                return ids;
            }
            case NodeKind::Brace:
                if (n.a != nullptr && n.items.size() == 1)
                    return EvalText(*n.items[0], frame, depth + 1);
                return {};
            default:
                return {};
        }
    }

    // ---- argument lists ----

    ArgList EvalArgs(const Node* n, const Frame& frame, int depth) {
        // Two answers are easily confused here: "none" is known to be empty and is compared with
        // the text, while a default ArgList is not known and is left out of the comparison.
        ArgList none;
        none.known = true;
        if (n == nullptr) return none;  // left to its default, the empty list
        if (depth > kMaxDepth) return {};
        switch (n->kind) {
            case NodeKind::Brace: {
                if (const Node* whole = SpanOf(n->items)) return EvalArgs(whole, frame, depth + 1);
                // {FormatArg(args)...}: an element for each argument the pack takes
                if (const auto pack =
                        n->items.size() == 1 ? PackExpanded(*n->items[0], frame) : std::nullopt) {
                    ArgList list;
                    // From inside a lambda the enclosing function's pack cannot be told, so the
                    // list is returned as not known.
                    if (frame.detached) return list;
                    if (frame.Unbound()) {
                        list.fromCaller = true;
                        return list;
                    }
                    list.known = true;
                    if (frame.call == nullptr) return list;
                    // The pack takes the call's items from its own place to the end: for Show(7,
                    // "a", 3) with the pack at place 1 the kinds are a text and a number. They are
                    // evaluated in the caller's frame, where they are written.
                    for (std::size_t a = static_cast<std::size_t>(*pack);
                         a < frame.call->items.size(); ++a)
                        list.kinds.push_back(
                            EvalKind(*frame.call->items[a], *frame.caller, depth + 1));
                    return list;
                }
                // {&arg, 1}: a list of the one argument
                if (n->items.size() == 2 && n->items[0]->kind == NodeKind::Unary &&
                    n->items[0]->text == "&" && n->items[1]->kind == NodeKind::Number &&
                    n->items[1]->value == 1) {
                    ArgList one;
                    one.known = true;
                    // The address points at the argument itself, so the kind is that of the
                    // variable behind the '&'.
                    one.kinds.push_back(EvalKind(*n->items[0]->a, frame, depth + 1));
                    return one;
                }
                ArgList list;
                list.known = true;
                for (const auto& item : n->items)
                    list.kinds.push_back(EvalKind(*item, frame, depth + 1));
                return list;
            }
            case NodeKind::Name: {
                if (const auto p = ParamIndex(frame, n->text)) {
                    // A parameter whose type is no argument list, or one seen from inside a
                    // lambda, leaves the list not known.
                    if (frame.detached || !MayCarryArgs(frame, *p)) return {};
                    if (frame.Unbound()) {
                        ArgList list;
                        list.fromCaller = true;
                        return list;
                    }
                    return EvalArgs(Argument(frame, *p), *frame.caller, depth + 1);
                }
                if (frame.fn != nullptr) {
                    // The list declared last before its use (lists of one name in sibling
                    // blocks are common).
                    const LocalDef* last = nullptr;
                    // Goes by position in the tokens: of the definitions that start before the
                    // use, the last one is taken. Joining them, as is done for ids, would mix
                    // lists of different calls.
                    for (const LocalDef& def : Locals(*frame.fn, n->text))
                        if (def.first < n->first && (last == nullptr || def.first > last->first))
                            last = &def;
                    if (last != nullptr && !last->element && !last->rangeFor) {
                        const LocalDef& def = *last;
                        if (def.parenList) {
                            const Node* list = Parse(frame.fn->file, def.first - 2, def.end + 1);
                            // "TYPE NAME(x.begin(), x.size())" is a view of the list x, which is
                            // followed in its place.
                            if (const Node* whole = SpanOf(list->items))
                                return EvalArgs(whole, frame, depth + 1);
                            return {};
                        }
                        const std::string type =
                            def.typeEnd > def.typeFirst
                                ? TokenText(m_.files[static_cast<std::size_t>(frame.file)].tokens,
                                            def.typeFirst, def.typeEnd)
                                : "";
                        // A vector may be filled after its declaration, so its initialiser does
                        // not show how many arguments it ends up with.
                        if (type.find("vector") != std::string::npos) return {};
                        return EvalArgs(Parse(frame.fn->file, def.first, def.end), frame,
                                        depth + 1);
                    }
                }
                return {};
            }
            case NodeKind::Call: {
                if (const Node* whole = SpanOf(n->items)) return EvalArgs(whole, frame, depth + 1);
                // A call with one argument is taken as a wrapper that hands the list on.
                if (n->items.size() == 1) return EvalArgs(n->items[0].get(), frame, depth + 1);
                return {};
            }
            default:
                return {};
        }
    }

    // The parameter pack an element expands ("f(args)..."), if it is one of the frame's.
    std::optional<int> PackExpanded(const Node& item, const Frame& frame) const {
        if (frame.fn == nullptr) return std::nullopt;
        const Tokens& t = m_.files[static_cast<std::size_t>(frame.file)].tokens;
        // The token just behind the item must be "...", which belongs to the expansion and not to
        // the item's own tree.
        if (item.end >= t.size() || !t[item.end].Is("...")) return std::nullopt;
        for (std::size_t k = item.first; k < item.end; ++k) {
            if (!t[k].IsIdentifier()) continue;
            const auto p = ParamIndex(frame, t[k].text);
            if (p && frame.fn->params[static_cast<std::size_t>(*p)].pack) return p;
        }
        return std::nullopt;
    }

    // (x.begin(), x.size()) or (x.data(), x.size()): the list x.
    static const Node* SpanOf(const std::vector<std::unique_ptr<Node>>& items) {
        // The second item is not examined, so (t.data(), 7) yields t just as (t.data(), t.size())
        // does. What comes back is the node of the list, for the caller to evaluate in its own
        // frame.
        if (items.size() != 2) return nullptr;
        const Node& first = *items[0];
        if (first.kind != NodeKind::Call || first.a->kind != NodeKind::Member) return nullptr;
        if (first.a->text != "begin" && first.a->text != "data") return nullptr;
        return first.a->a.get();
    }

    // ---- argument kinds ----

    MessageArgKind TypeKind(const Frame& frame, std::size_t first, std::size_t end) const {
        if (end <= first) return MessageArgKind::Unknown;
        return ClassifyType(
            TokenText(m_.files[static_cast<std::size_t>(frame.file)].tokens, first, end));
    }

    MessageArgKind ReturnKind(std::string_view name) const {
        // The functions of that name are asked together. Return types that cannot be classified
        // are skipped; if the rest disagree, one a text and one a number, the kind is unknown.
        // When no type helps, a name containing "Name" or "Text" is taken to return a text.
        const auto [from, to] = m_.returnTypes.equal_range(name);
        std::optional<MessageArgKind> kind;
        for (auto it = from; it != to; ++it) {
            const MessageArgKind k = ClassifyType(it->second);
            if (k == MessageArgKind::Unknown) continue;
            if (kind && *kind != k) return MessageArgKind::Unknown;
            kind = k;
        }
        if (kind) return *kind;
        if (name.find("Name") != std::string_view::npos ||
            name.find("Text") != std::string_view::npos)
            return MessageArgKind::Text;
        return MessageArgKind::Unknown;
    }

    MessageArgKind EvalKind(const Node& n, const Frame& frame, int depth) {
        if (depth > kMaxDepth) return MessageArgKind::Unknown;
        switch (n.kind) {
            case NodeKind::String:
                return MessageArgKind::Text;
            case NodeKind::Number:
            case NodeKind::Char:
                return MessageArgKind::Number;
            case NodeKind::Name: {
                if (const auto p = ParamIndex(frame, n.text)) {
                    const SourceParam& param = frame.fn->params[static_cast<std::size_t>(*p)];
                    // The declared type decides when it is telling. For a template or auto
                    // parameter it is not, and the argument of the bound call is looked at
                    // instead.
                    const MessageArgKind declared = TypeKind(frame, param.typeFirst, param.typeEnd);
                    if (declared != MessageArgKind::Unknown || frame.caller == nullptr ||
                        frame.detached)
                        return declared;
                    const Node* arg = Argument(frame, *p);
                    return arg == nullptr ? MessageArgKind::Unknown
                                          : EvalKind(*arg, *frame.caller, depth + 1);
                }
                if (frame.fn != nullptr) {
                    const auto& defs = Locals(*frame.fn, n.text);
                    for (const LocalDef& def : defs) {
                        // A plain assignment shows no type, so the search goes on to a definition
                        // that does; that one then settles the kind, through its type or, for
                        // auto, through its initialiser.
                        if (def.typeEnd <= def.typeFirst) continue;
                        const MessageArgKind declared = TypeKind(frame, def.typeFirst, def.typeEnd);
                        if (declared != MessageArgKind::Unknown) return declared;
                        if (def.parenList || def.rangeFor) return MessageArgKind::Unknown;
                        return EvalKind(*Parse(frame.fn->file, def.first, def.end), frame,
                                        depth + 1);
                    }
                    if (!defs.empty()) return MessageArgKind::Unknown;
                }
                // Tried last, since a parameter or local variable hides a constant of the same
                // name.
                for (const SourceConstant* c : Constants(frame.file, n.text)) {
                    const Frame constant = ConstantFrame(*c);
                    const MessageArgKind declared = TypeKind(constant, c->typeFirst, c->typeEnd);
                    if (declared != MessageArgKind::Unknown) return declared;
                }
                return MessageArgKind::Unknown;
            }
            case NodeKind::Call: {
                const Node& callee = *n.a;
                if (IsCast(callee)) {
                    // "static_cast<int>(x)" is classified by the type between the angle brackets;
                    // a cast without one, such as int(x), is a number.
                    if (callee.templateEnd > callee.templateFirst)
                        return TypeKind(frame, callee.templateFirst, callee.templateEnd);
                    return MessageArgKind::Number;
                }
                if (callee.kind == NodeKind::Member) {
                    if (callee.text == "c_str" || callee.text == "data" || callee.text == "substr")
                        return MessageArgKind::Text;
                    if (callee.text == "size" || callee.text == "length")
                        return MessageArgKind::Number;
                }
                if (callee.qualified == "std::to_string") return MessageArgKind::Text;
                // For a value built as std::string(...) the name itself is the type and can be
                // classified as such.
                if (callee.kind == NodeKind::Name && callee.qualified.starts_with("std::"))
                    return ClassifyType(callee.qualified);
                return ReturnKind(callee.text);
            }
            case NodeKind::Brace:
                if (n.a != nullptr) return ClassifyType(n.a->qualified);
                return MessageArgKind::Unknown;
            case NodeKind::Binary: {
                static constexpr std::string_view kCompare[] = {"==", "!=", "<",  ">",
                                                                "<=", ">=", "&&", "||"};
                // Comparisons and logical operators give a bool, which is passed as a number
                // whatever their two sides are.
                for (const auto op : kCompare)
                    if (n.text == op) return MessageArgKind::Number;
                const MessageArgKind left = EvalKind(*n.a, frame, depth + 1);
                const MessageArgKind right = EvalKind(*n.b, frame, depth + 1);
                // With one side a text, '+' joins texts, while another operator gives nothing that
                // can be told from here.
                if (left == MessageArgKind::Text || right == MessageArgKind::Text)
                    return n.text == "+" ? MessageArgKind::Text : MessageArgKind::Unknown;
                if (left == MessageArgKind::Number && right == MessageArgKind::Number)
                    return MessageArgKind::Number;
                return MessageArgKind::Unknown;
            }
            case NodeKind::Unary:
                if (n.text == "-" || n.text == "!" || n.text == "~") return MessageArgKind::Number;
                return MessageArgKind::Unknown;
            case NodeKind::Ternary: {
                const MessageArgKind yes = EvalKind(*n.b, frame, depth + 1);
                const MessageArgKind no = EvalKind(*n.c, frame, depth + 1);
                // Both branches must agree, since the text has to fit whichever of them is passed.
                return yes == no ? yes : MessageArgKind::Unknown;
            }
            default:
                return MessageArgKind::Unknown;
        }
    }

    const SourceModel& m_;
    bool base_;
    std::uint8_t bit_;
    std::map<int, std::vector<int>> byFile_;
    std::map<std::string, int> byPath_;
    std::map<std::string, std::set<std::string>> closures_;
    // Filed by callee name, or by type for a constructor's call; the pair is the file's index and
    // the token.
    std::map<std::string, std::vector<std::pair<int, std::size_t>>, std::less<>> calls_;
    // Owns the parsed trees that sites, frames and records point into, so nothing is removed from
    // it.
    std::map<std::tuple<int, std::size_t, std::size_t>, std::unique_ptr<Node>> parsed_;
    std::map<std::pair<const SourceFunction*, std::string>, std::vector<LocalDef>> locals_;
    std::map<std::pair<const SourceFunction*, std::string>, std::vector<LocalDef>> passes_;
    std::map<const SourceFunction*, std::vector<RangeComment>> answered_;
    // The definitions and functions now being evaluated, with the frame they are read in; entries
    // are taken out when their evaluation ends, and finding one again means a cycle.
    std::set<std::tuple<const SourceFunction*, std::size_t, const Frame*>> active_;
    std::set<const SourceConstant*> activeConstants_;
    bool recordFromCaller_ = false;
    std::map<const SourceFunction*, bool> otherEditionOnly_;
    std::map<std::string, std::pair<std::unique_ptr<Tokens>, std::unique_ptr<Node>>, std::less<>>
        expressions_;
    // The parts are the id, the place, whether the arguments are known, their kinds, and whether
    // the text is shown as it is; the order gives Run its sorting.
    std::set<std::tuple<int, std::string, bool, std::vector<MessageArgKind>, bool>> uses_;
    // Filled by EvalText while formatting calls are resolved, and read when the fetches are.
    std::set<std::pair<int, std::size_t>> formattedFetches_;
    std::set<std::pair<std::string, std::string>> unresolved_;
};

// The edition table as a header of constants that choose between the editions, so that the
// code's edition::kName reads as it compiles: "NV7_LIMIT(kName, int, 7, 4)" becomes
// "inline constexpr int kName = kIsBase ? 4 : 7;" (numbers and bools only).
std::string EditionTableHeader(std::string_view table) {
    std::string header;
    std::size_t at = 0;
    while ((at = table.find("NV7_LIMIT(", at)) != std::string_view::npos) {
        const std::size_t close = table.find(')', at);
        if (close == std::string_view::npos) break;
        std::vector<std::string> parts;
        std::string part;
        // Starts behind the ten characters of "NV7_LIMIT(" and splits at the commas, dropping
        // spaces. An entry ends at its first closing bracket.
        for (std::size_t i = at + 10; i < close; ++i) {
            if (table[i] == ',') {
                parts.push_back(part);
                part.clear();
            } else if (table[i] != ' ') {
                part += table[i];
            }
        }
        parts.push_back(part);
        at = close;
        if (parts.size() != 4 || (parts[1] != "int" && parts[1] != "bool")) continue;
        // The third part is the enhanced edition's value and the fourth the base edition's, so the
        // fourth comes first behind "kIsBase ?".
        header += "inline constexpr " + parts[1] + " " + parts[0] + " = kIsBase ? " + parts[3] +
                  " : " + parts[2] + ";\n";
    }
    return header;
}

// The shared sources that the build compiles into one edition's core alone, from the lists of
// cmake/EditionSources.cmake: the paths in "set(NV7_ENHANCED_ONLY_SOURCES ...)" and
// "list(APPEND NV7_BASE_ONLY_SOURCES ...)" ('#' starts a comment).
std::map<std::string, std::uint8_t, std::less<>> OneEditionSources(std::string_view text) {
    std::map<std::string, std::uint8_t, std::less<>> editions;
    const std::pair<std::string_view, std::uint8_t> kLists[] = {
        {"set(NV7_ENHANCED_ONLY_SOURCES", kEnhancedBit},
        {"list(APPEND NV7_BASE_ONLY_SOURCES", kBaseBit}};
    for (const auto& [opening, bit] : kLists) {
        std::size_t at = text.find(opening);
        if (at == std::string_view::npos) continue;
        at += opening.size();
        std::string word;
        // Reads character by character: letters gather in a word, and a blank, a line end or a
        // comment closes it and files the path under the list's edition. Two blanks in a row close
        // an empty word, which is not filed.
        for (; at < text.size() && text[at] != ')'; ++at) {
            const char c = text[at];
            if (c == '#') {
                while (at < text.size() && text[at] != '\n')
                    ++at;
            } else if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
                word += c;
                continue;
            }
            if (!word.empty()) editions[word] = bit;
            word.clear();
            // A comment that runs to the end of the text has used it up; leaving here keeps the
            // loop's step from moving past the end.
            if (at == text.size()) break;
        }
        // Files the last path when the closing bracket follows it without a blank.
        if (!word.empty()) editions[word] = bit;
    }
    return editions;
}

// Shared bodies that one edition never runs because it binds its own in their place: a line
// comment "// not-run: FILE NAME NAME ..." in a source built into that edition alone names, by
// the file that defines them, the functions ("Name" or "Class::Name") whose bodies its code
// stands in for. Their calls then name nothing for that edition.
struct NotRunBodies {
    std::string where;  // the comment
    // Stays 0 when the comment stands in a source that both editions build; ApplyNotRunBodies then
    // reports the comment instead of applying it.
    std::uint8_t edition = 0;
    std::string file;
    std::vector<std::string> names;
};
constexpr std::string_view kNotRunMark = "// not-run:";
constexpr std::string_view kSharedLineMark = "// shared-line:";
constexpr std::string_view kBaseWordingMark = "// base-wording:";
constexpr std::string_view kRangeMark = "// message-range:";

// The ids of the "// message-range: FIRST LAST" comments of a source, each shown as it is.
void FindComputedRanges(std::string_view path, std::string_view text, int file,
                        std::vector<MessageUse>& uses, std::vector<RangeComment>& ranges,
                        std::vector<UnresolvedMessageUse>& unresolved) {
    // Lines are counted from 1, as AttachRanges compares this number with the tokens' lines to
    // find the function the comment belongs to.
    int line = 1;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view row = text.substr(at, end - at);
        if (const std::size_t mark = row.find(kRangeMark); mark != std::string_view::npos) {
            const std::string where = std::string(path) + ":" + std::to_string(line);
            std::istringstream words{std::string(row.substr(mark + kRangeMark.size()))};
            int first = 0;
            int last = 0;
            // Both numbers must be there, neither negative nor reversed, and the range may hold at
            // most 4096 ids; otherwise the comment is told and yields no use.
            if (!(words >> first >> last) || first < 0 || last < first ||
                last - first >= static_cast<int>(kMaxIds)) {
                unresolved.push_back({where, "a message range that is not FIRST LAST"});
            } else {
                for (int id = first; id <= last; ++id) {
                    // The arguments are known to be none and the text is shown as it is, so a text
                    // with conversions in such a range becomes a problem in the message check.
                    MessageUse use{id, where, true, {}, true};
                    use.computed = true;
                    uses.push_back(std::move(use));
                }
                // Kept besides the uses, so that Finder can attach the range to its function and
                // hold the ids it can compute there against it.
                ranges.push_back({file, line, first, last, where});
            }
        }
        at = end + 1;
        ++line;
    }
}

// The ids of the comments "MARK ID ..." of a source ("// shared-line:", "// base-wording:").
void FindMarkedIds(std::string_view text, std::string_view marker, std::vector<int>& ids) {
    for (std::size_t mark = text.find(marker); mark != std::string_view::npos;
         mark = text.find(marker, mark + 1)) {
        // The comment ends with its line; on a last line without a line end the search gives npos,
        // and the minimum turns that into the text's length.
        const std::size_t end = std::min(text.find('\n', mark), text.size());
        std::istringstream words{
            std::string(text.substr(mark + marker.size(), end - mark - marker.size()))};
        // Reads numbers until a word is none, so a remark may follow them: "12 15 greeting" gives
        // 12 and 15.
        for (int id = 0; words >> id;)
            ids.push_back(id);
    }
}

std::vector<NotRunBodies> FindNotRunBodies(std::string_view path, std::string_view text,
                                           std::uint8_t editions) {
    std::vector<NotRunBodies> found;
    int line = 1;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view row = text.substr(at, end - at);
        const std::size_t mark = row.find(kNotRunMark);
        if (mark != std::string_view::npos) {
            std::istringstream words{std::string(row.substr(mark + kNotRunMark.size()))};
            NotRunBodies bodies;
            bodies.where = std::string(path) + ":" + std::to_string(line);
            // Only a source built into one edition alone speaks for that edition.
            bodies.edition = editions == kBothEditionBits ? 0 : editions;
            words >> bodies.file;
            for (std::string name; words >> name;) {
                // The names may be separated by blanks or by commas followed by a blank; one
                // trailing comma is taken off.
                if (!name.empty() && name.back() == ',') name.pop_back();
                if (!name.empty()) bodies.names.push_back(name);
            }
            found.push_back(std::move(bodies));
        }
        at = end + 1;
        ++line;
    }
    return found;
}

// Takes the named bodies out of the edition that does not run them; what names no function of
// its file is told.
void ApplyNotRunBodies(SourceModel& model, const std::vector<NotRunBodies>& list,
                       std::vector<UnresolvedMessageUse>& unresolved) {
    for (const NotRunBodies& bodies : list) {
        if (bodies.edition == 0) {
            unresolved.push_back(
                {bodies.where, "a source both editions build names bodies not run"});
            continue;
        }
        // Paths are compared as written in the comment, relative to the tree and with forward
        // slashes, as the model holds them.
        int file = -1;
        for (std::size_t f = 0; f < model.files.size(); ++f)
            if (model.files[f].path == bodies.file) file = static_cast<int>(f);
        if (file < 0 || bodies.names.empty()) {
            unresolved.push_back({bodies.where, "no shared source " + bodies.file});
            continue;
        }
        auto& tokens = model.files[static_cast<std::size_t>(file)].tokens;
        for (const std::string& qualified : bodies.names) {
            // Splits at the last "::", so "View::Show" has the owner View and the name Show; a
            // name without it has no owner.
            const std::size_t colons = qualified.rfind("::");
            const std::string name =
                colons == std::string::npos ? qualified : qualified.substr(colons + 2);
            const std::string owner =
                colons == std::string::npos ? std::string() : qualified.substr(0, colons);
            bool matched = false;
            for (SourceFunction& fn : model.functions) {
                if (fn.file != file || fn.name != name || fn.parent >= 0 ||
                    fn.bodyClose <= fn.bodyOpen)
                    continue;
                // A name without an owner matches a definition that has none written before it,
                // and so does not hit a class's member of the same name. With an owner, the two
                // tokens before the function's name must be that owner and "::".
                const bool ownerMatches = owner.empty()
                                              ? fn.nameAt < 2 || !tokens[fn.nameAt - 1].Is("::")
                                              : fn.nameAt >= 2 && tokens[fn.nameAt - 1].Is("::") &&
                                                    tokens[fn.nameAt - 2].Is(owner);
                if (!ownerMatches) continue;
                matched = true;
                // Takes this edition's bit from each token between the name and the closing brace.
                // FindSites, Climb and the scans for return statements test that bit, so the calls
                // in the body no longer count for the edition, while the other edition keeps them.
                for (std::size_t t = fn.nameAt; t <= fn.bodyClose && t < tokens.size(); ++t)
                    tokens[t].editions &= static_cast<std::uint8_t>(~bodies.edition);
                // The function itself and the lambdas inside it lose the bit as well, so that
                // calls made elsewhere no longer bind to them.
                for (SourceFunction& inner : model.functions)
                    if (inner.file == file && inner.nameAt >= fn.nameAt &&
                        inner.nameAt <= fn.bodyClose)
                        inner.editions &= static_cast<std::uint8_t>(~bodies.edition);
            }
            if (!matched)
                unresolved.push_back({bodies.where, bodies.file + " defines no body " + qualified});
        }
    }
}

std::vector<std::string> QuotedIncludes(std::string_view text) {
    std::vector<std::string> includes;
    std::size_t at = 0;
    while ((at = text.find("#include \"", at)) != std::string_view::npos) {
        // Ten is the length of the text searched for, up to and including the opening quote;
        // includes in angle brackets are not collected.
        const std::size_t first = at + 10;
        const std::size_t last = text.find('"', first);
        if (last == std::string_view::npos) break;
        includes.emplace_back(text.substr(first, last - first));
        at = last;
    }
    return includes;
}

}  // namespace

// Loads the sources into memory folder by folder, so that FindMessageUses can work on texts alone.
// A previous content of the list is discarded, and error is set just when false is returned, which
// happens when no source was found.
bool ReadProgramSources(const std::filesystem::path& tree, std::vector<ProgramSource>& sources,
                        std::string& error) {
    sources.clear();
    std::error_code ec;
    for (const auto folder : kProgramFolders) {
        const std::filesystem::path root = tree / folder;
        if (!std::filesystem::is_directory(root, ec)) continue;
        std::vector<std::filesystem::path> paths;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
            const auto extension = entry.path().extension();
            if (entry.is_regular_file() &&
                (extension == ".cpp" || extension == ".h" || extension == ".def"))
                paths.push_back(entry.path());
        }
        // Sorted so that file indexes, and with them the order in which things are found, do not
        // depend on the order of the directory listing.
        std::sort(paths.begin(), paths.end());
        for (const auto& path : paths) {
            std::ifstream in(path, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // Paths are stored relative to the tree with forward slashes on each platform, because
            // the tables above, the includes and the comment marks are compared with them as plain
            // strings.
            sources.push_back(
                {std::filesystem::relative(path, tree, ec).generic_string(), text.str()});
        }
    }
    if (sources.empty()) {
        error = tree.string() + " holds none of the program's source folders";
        return false;
    }
    // Which shared sources each edition's core compiles.
    const std::filesystem::path lists = tree / kEditionSourceLists;
    // The build's list goes in with the sources under its own path. Without it, the shared sources
    // count as built by both editions.
    if (std::filesystem::is_regular_file(lists, ec)) {
        std::ifstream in(lists, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        sources.push_back({std::string(kEditionSourceLists), text.str()});
    }
    return true;
}

// Runs the whole search for one edition over texts already in memory. Sources of both editions go
// into the model, as calls of the other edition are needed for comparison; the bits on files and
// tokens keep them apart. The result joins what Finder found with the uses given by range
// comments, sorted by id.
MessageUses FindMessageUses(std::span<const ProgramSource> sources, bool base) {
    std::map<std::string, std::uint8_t, std::less<>> oneEdition;
    // A round of its own before the main loop, since ReadProgramSources puts the list at the end
    // and the editions of the sources are needed from the first one on.
    for (const ProgramSource& source : sources)
        if (source.path == kEditionSourceLists) oneEdition = OneEditionSources(source.text);
    SourceModel model;
    std::vector<NotRunBodies> notRun;
    std::vector<int> sharedLines;
    std::vector<int> baseWordings;
    std::vector<MessageUse> computed;
    std::vector<UnresolvedMessageUse> computedProblems;
    std::vector<RangeComment> rangeComments;
    for (const ProgramSource& source : sources) {
        if (source.path == kEditionSourceLists) continue;
        SourceFile file;
        file.path = source.path;
        // The folder gives the first answer, and an entry in the build's lists then replaces it.
        file.editions = source.path.starts_with("base_edition/") ? kBaseBit : kBothEditionBits;
        if (const auto only = oneEdition.find(source.path); only != oneEdition.end())
            file.editions = only->second;
        if (source.path.ends_with(".def")) {
            // Of the .def files just the edition table is turned into constants. Its path becomes
            // that of a header, because Constants accepts constants from other files only when
            // they stand in a header.
            if (source.path != "edition/limits.def") continue;
            file.path = "edition/limits.h";
            file.tokens = TokenizeSource(EditionTableHeader(source.text));
        } else {
            file.tokens = TokenizeSource(source.text);
        }
        for (auto& token : file.tokens)
            token.editions &= file.editions;
        for (auto& bodies : FindNotRunBodies(file.path, source.text, file.editions))
            notRun.push_back(std::move(bodies));
        // These two kinds of marks serve the check of the base edition and are not gathered for
        // the other; where the source stands decides which of the two is read.
        if (base && source.path.starts_with("base_edition/"))
            FindMarkedIds(source.text, kSharedLineMark, sharedLines);
        else if (base)
            FindMarkedIds(source.text, kBaseWordingMark, baseWordings);
        if ((file.editions & (base ? kBaseBit : kEnhancedBit)) != 0)
            FindComputedRanges(file.path, source.text, static_cast<int>(model.files.size()),
                               computed, rangeComments, computedProblems);
        file.includes = QuotedIncludes(source.text);
        model.files.push_back(std::move(file));
    }
    // The model's functions come from the tokens, and taking out the bodies not run needs those
    // functions. Both steps must be done before Finder builds its indexes and starts to remember
    // results.
    BuildSourceModel(model);
    std::vector<UnresolvedMessageUse> notRunProblems;
    ApplyNotRunBodies(model, notRun, notRunProblems);
    Finder finder(model, base, rangeComments);
    MessageUses uses = finder.Run();
    uses.unresolved.insert(uses.unresolved.end(), notRunProblems.begin(), notRunProblems.end());
    uses.unresolved.insert(uses.unresolved.end(), computedProblems.begin(), computedProblems.end());
    uses.uses.insert(uses.uses.end(), computed.begin(), computed.end());
    // A stable sort keeps the order within one id: Finder's uses by place, then those of the range
    // comments added after them.
    std::stable_sort(uses.uses.begin(), uses.uses.end(),
                     [](const MessageUse& a, const MessageUse& b) { return a.id < b.id; });
    uses.sharedLines = std::move(sharedLines);
    uses.baseWordings = std::move(baseWordings);
    return uses;
}

}  // namespace nv7::pack
