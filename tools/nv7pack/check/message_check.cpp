// The texts' side of the message check: conversions, placeholders, and the problems of an
// edition's texts for the uses the code makes of them (tools/nv7pack/check/message_uses.h).
#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "platform/text_codec.h"
#include "tools/nv7pack/check/message_uses.h"

namespace nv7::pack {

namespace {

// The word the placeholders begin with, in UTF-8 as the texts are: a literal is Big5 where the
// compiler turns the program's literals into Big5 (two characters, four bytes).
const std::string& PlaceholderWord() {
    // sizeof counts the closing zero, so the two characters give 5 as Big5 and 7 as UTF-8; the
    // test tells which encoding this build's literals have, and the word ends up as UTF-8 either
    // way.
    static const std::string word =
        sizeof("訊息") == 5 ? platform::Big5ToUtf8("訊息") : std::string("訊息");
    return word;
}
constexpr std::size_t kWheresShown = 3;

std::string KindList(const std::vector<MessageArgKind>& kinds) {
    if (kinds.empty()) return "nothing";
    std::string text;
    for (const MessageArgKind kind : kinds) {
        if (!text.empty()) text += ", ";
        text += kind == MessageArgKind::Text     ? "a text"
                : kind == MessageArgKind::Number ? "a number"
                                                 : "a value";
    }
    return text;
}

// The lists must agree in length and place by place; an argument whose kind could not be told fits
// whichever conversion stands there.
bool Matches(const std::vector<MessageArgKind>& conversions,
             const std::vector<MessageArgKind>& args) {
    if (conversions.size() != args.size()) return false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != MessageArgKind::Unknown && args[i] != conversions[i]) return false;
    }
    return true;
}

// The set sorts the places and drops repeats, so the count in the tail is of distinct places: five
// places a to e read "a, b, c and 2 more".
std::string Wheres(const std::vector<const MessageUse*>& uses) {
    std::set<std::string> places;
    for (const MessageUse* use : uses)
        places.insert(use->where);
    std::string text;
    std::size_t shown = 0;
    for (const auto& place : places) {
        if (shown == kWheresShown) {
            text += " and " + std::to_string(places.size() - shown) + " more";
            break;
        }
        if (shown++ > 0) text += ", ";
        text += place;
    }
    return text;
}

}  // namespace

// Reads a text as a printf format, conversion by conversion: "%-5d of %s" gives a number and a
// text, while "100%%" gives none. A '%' at the very end, or one followed by a letter outside the
// switch, returns false, and the list then holds just the conversions read before it.
bool FormatConversions(std::string_view text, std::vector<MessageArgKind>& conversions) {
    conversions.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        if (++i == text.size()) return false;
        if (text[i] == '%') continue;
        while (i < text.size() && std::string_view("-0+ #").find(text[i]) != std::string_view::npos)
            ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        if (i < text.size() && text[i] == '.') {
            ++i;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9')
                ++i;
        }
        // One length letter is accepted, so "%ld" is a number, whereas the second 'l' of "%lld"
        // reaches the switch and is refused.
        if (i < text.size() && (text[i] == 'h' || text[i] == 'l')) ++i;
        if (i == text.size()) return false;
        switch (text[i]) {
            case 's':
                conversions.push_back(MessageArgKind::Text);
                break;
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case 'c':
                conversions.push_back(MessageArgKind::Number);
                break;
            default:
                return false;
        }
    }
    return true;
}

bool IsPlaceholderText(int id, std::string_view utf8Text) {
    const std::string& word = PlaceholderWord();
    if (!utf8Text.starts_with(word)) return false;
    std::string_view rest = utf8Text.substr(word.size());
    if (rest.starts_with(' ')) rest.remove_prefix(1);
    const std::string digits = std::to_string(id);
    if (!rest.starts_with(digits)) return false;
    rest.remove_prefix(digits.size());
    // The character after the digits decides: for id 12, "12" and "12." are the placeholder, but
    // "123" belongs to another id.
    return rest.empty() || rest[0] < '0' || rest[0] > '9';
}

std::vector<std::string> CheckMessageTexts(const MessageUses& uses,
                                           std::span<const std::string> texts,
                                           std::vector<std::string>* notes) {
    std::vector<std::string> problems;
    // The map holds pointers into uses.uses, which must stay unchanged while it is read; being
    // ordered, it also gives the problems by rising id.
    std::map<int, std::vector<const MessageUse*>> byId;
    for (const MessageUse& use : uses.uses)
        byId[use.id].push_back(&use);
    for (const auto& [id, named] : byId) {
        const std::string message = "message " + std::to_string(id);
        std::vector<const MessageUse*> own;
        std::vector<const MessageUse*> shared;
        std::vector<const MessageUse*> computed;
        // Sorts the places that name this id into three groups: ranges the code computes in, the
        // base edition's own sources by their path prefix, and the rest as shared code.
        for (const MessageUse* use : named) {
            if (use->computed)
                computed.push_back(use);
            else
                (use->where.starts_with("base_edition/") ? own : shared).push_back(use);
        }
        // A range the code computes ids in shares nothing with a line another call the edition
        // runs names: the two mean different lines, one of them shown where the other belongs.
        if (!computed.empty() && !own.empty()) {
            problems.push_back(message + " lies in the range at " + Wheres(computed) +
                               " and is also named at " + Wheres(own) +
                               ", which means another line");
        }
        if (!computed.empty() && !shared.empty()) {
            problems.push_back(message + " lies in the range at " + Wheres(computed) +
                               " and is also named by shared code at " + Wheres(shared) +
                               ", which means another line");
        }
        // A shared-line mark lifts this one conflict; the two conflicts with a computed range
        // above are told whether the id is marked or not.
        if (!own.empty() && !shared.empty() &&
            std::find(uses.sharedLines.begin(), uses.sharedLines.end(), id) ==
                uses.sharedLines.end()) {
            problems.push_back(message + " is the base edition's line at " + Wheres(own) +
                               " and also named by shared code at " + Wheres(shared) +
                               ", which means another line");
        }
        // An id past the last message stands for no text: the store gives an empty one.
        if (id < 0 || static_cast<std::size_t>(id) >= texts.size()) continue;
        const std::string& text = texts[static_cast<std::size_t>(id)];
        if (IsPlaceholderText(id, text)) {
            problems.push_back(message + " is still a placeholder (named at " + Wheres(named) +
                               ")");
            // A placeholder's wording says nothing about the final text's conversions, so
            // comparing them with the arguments would only add noise.
            continue;
        }
        std::vector<MessageArgKind> conversions;
        const bool readable = FormatConversions(text, conversions);
        // The ranges show their texts as they are, whoever else names the id: they are held to
        // that apart from the calls that format it.
        std::map<std::vector<MessageArgKind>, std::vector<const MessageUse*>> byArgs;
        // Calls are grouped by the kinds they pass. A text shown as it is counts as passing
        // nothing and shares the group of calls with an empty list; a use whose arguments could
        // not be told joins no group and is not held to the text.
        for (const MessageUse* use : named) {
            if (use->computed) continue;
            if (use->shownAsIs)
                byArgs[{}].push_back(use);
            else if (use->argsKnown)
                byArgs[use->args].push_back(use);
        }
        // An unreadable format matters where some place formats or shows the text; if the
        // arguments of all its uses are unknown, nothing can be compared and it passes.
        if (!readable && !(byArgs.empty() && computed.empty())) {
            problems.push_back(message + " \"" + text +
                               "\" holds a '%' that starts no conversion the formatter knows");
            continue;
        }
        // Calls that pass lists of different lengths cannot all be served by one text: it
        // then takes what every one of them passes (the shortest list), the others' extra
        // arguments going unused.
        std::size_t shortest = std::numeric_limits<std::size_t>::max();
        // With no groups the minimum stays at the largest value, but then the loops below have
        // nothing to run over.
        for (const auto& entry : byArgs)
            shortest = std::min(shortest, entry.first.size());
        const bool disagree = std::any_of(byArgs.begin(), byArgs.end(), [&](const auto& entry) {
            return entry.first.size() != shortest;
        });
        if (disagree && notes != nullptr) {
            std::string told = message + " is named with different arguments:";
            for (const auto& [args, calls] : byArgs)
                told +=
                    " " + Wheres(calls) + " " +
                    (calls.front()->shownAsIs ? "shows it as it is" : "passes " + KindList(args)) +
                    ";";
            told.back() = '.';
            notes->push_back(told);
        }
        for (const auto& [args, calls] : byArgs) {
            // Say one call passes a number and another a number and a text, so the shortest list
            // is 1. The text "%d" fits the first call exactly and the second by its first
            // argument. "%d %s" has two conversions, so the first call is reported and the second
            // matches.
            if (Matches(conversions, args)) continue;
            if (disagree && conversions.size() == shortest && args.size() > shortest &&
                Matches(conversions, {args.begin(), args.begin() + static_cast<long>(shortest)}))
                continue;
            problems.push_back(
                message + " \"" + text + "\" takes " + KindList(conversions) + ", but " +
                Wheres(calls) +
                (calls.front()->shownAsIs ? " shows it as it is" : " passes " + KindList(args)));
        }
        if (!computed.empty() && !conversions.empty()) {
            problems.push_back(message + " \"" + text + "\" takes " + KindList(conversions) +
                               ", but " + Wheres(computed) + " shows it as it is");
        }
    }
    for (const auto& unresolved : uses.unresolved) {
        problems.push_back("cannot tell which messages " + unresolved.where +
                           " names: " + unresolved.what);
    }
    return problems;
}

std::vector<std::string> CheckSharedLineTexts(const MessageUses& enhanced,
                                              std::span<const std::string> enhancedTexts,
                                              const MessageUses& base,
                                              std::span<const std::string> baseTexts) {
    // A place is a path with its line, so a pair found in both editions is the same line of shared
    // source naming the same id in both. The views point into enhanced.uses, which outlives the
    // set.
    std::set<std::pair<std::string_view, int>> enhancedCalls;
    for (const MessageUse& use : enhanced.uses)
        if (!use.computed) enhancedCalls.insert({use.where, use.id});
    std::map<int, std::vector<const MessageUse*>> sameId;
    for (const MessageUse& use : base.uses) {
        if (use.computed || use.where.starts_with("base_edition/")) continue;
        if (enhancedCalls.contains({use.where, use.id})) sameId[use.id].push_back(&use);
    }
    std::vector<std::string> problems;
    for (const auto& [id, calls] : sameId) {
        const auto at = static_cast<std::size_t>(id);
        // An id that either file does not reach has no pair of texts to compare.
        if (id < 0 || at >= enhancedTexts.size() || at >= baseTexts.size()) continue;
        if (enhancedTexts[at] == baseTexts[at]) continue;
        if (std::find(base.baseWordings.begin(), base.baseWordings.end(), id) !=
            base.baseWordings.end())
            continue;
        problems.push_back("message " + std::to_string(id) + " is spoken by shared code at " +
                           Wheres(calls) + " in both editions, but the base file holds \"" +
                           baseTexts[at] + "\" there, not \"" + enhancedTexts[at] + "\"");
    }
    return problems;
}

}  // namespace nv7::pack
