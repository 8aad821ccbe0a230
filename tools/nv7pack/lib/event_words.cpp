/*
 * Converts between a 32-bit condition or update word and its text, driven by two tables of bit
 * fields. The row number of a kind is the value of bits 28-31, and the row lists which fields fill
 * the bits below. Encoding finds the row by name, settles the selector, collects the fields that
 * go with it and ORs each value into place. Decoding takes the same steps from the bits, so both
 * directions depend on FieldsFor giving the same fields for the same selector. Bits outside those
 * fields travel as "rest".
 */
#include "tools/nv7pack/lib/event_words.h"

#include <array>
#include <cstdio>

namespace nv7::pack {
namespace {

using F = WordField;

// The position of a row is its kind number: "random" is 0 and "true" is 15, so moving or inserting
// a row changes the meaning of every word after it. Each field is name, lowest bit, width. Fields
// that apply together must not overlap, because the encoder ORs them into one word. A selector
// value without its own layout, such as what=0 of "fleet", falls to the last list.
const std::array<WordKind, 16>& ConditionTable() {
    static const std::array<WordKind, 16> kinds = {{
        {"random", {F{"threshold", 0, 10}}},
        {"flag", {F{"flag", 0, 8}}},
        {"item-in-world", {F{"item", 0, 8}}},
        {"person-post", {F{"person", 0, 8}, F{"post", 8, 8}}},
        {"item-held", {F{"item", 16, 8}}},
        {"ship-model", {F{"ship", 16, 8}, F{"model", 0, 8}}},
        {"date", {F{"year", 15, 7}, F{"month", 11, 4}, F{"day", 6, 5}, F{"tick", 0, 6}}},
        {"person", {F{"person", 16, 9}, F{"what", 8, 8}, F{"n", 0, 8}}},
        {"hero-fleet", {F{"what", 24, 4}, F{"goods", 16, 8}, F{"n", 0, 12}}},
        {"fleet",
         {F{"what", 25, 3}, F{"by", 24, 1}, F{"x", 16, 8}},
         "what",
         {{1, {F{"match", 8, 2}, F{"v", 0, 8}}},
          {2, {F{"n", 0, 7}}},
          {3, {F{"order", 8, 8}}},
          {4, {F{"bit", 0, 3}}}},
         {F{"low", 0, 16}}},
        {"force",
         {F{"skip", 27, 1}, F{"what", 24, 3}, F{"force", 16, 5}},
         "what",
         {{1, {F{"scaled", 0, 16}}},
          {2, {F{"head", 8, 5}}},
          {3, {F{"other", 8, 5}, F{"relation", 5, 3}, F{"target", 0, 5}}},
          {4, {F{"other", 8, 5}, F{"n", 0, 7}}},
          {5, {F{"mode", 22, 2}, F{"area", 13, 3}, F{"low", 0, 13}}},
          {6, {F{"strategy", 8, 8}}},
          {7, {F{"target", 8, 5}}}},
         {F{"low", 0, 16}}},
        {"town", {F{"what", 24, 4}, F{"town", 16, 8}, F{"c", 8, 8}, F{"n", 0, 8}}},
        {"scheme", {F{"kind", 24, 4}, F{"actor", 19, 5}, F{"target", 14, 5}, F{"extra", 0, 14}}},
        {"counter", {F{"counter", 24, 2}, F{"days", 16, 1}, F{"n", 0, 16}}},
        {"ruin", {F{"ruin", 0, 5}}},
        {"true", {}},
    }};
    return kinds;
}

// Numbered by position like the conditions, but the same name can have another number and other
// fields here: "flag" is 0 here and 1 there. A fourth value of true marks a two's complement
// field. The last three kinds have no fields, so their low 28 bits appear only as "rest".
const std::array<WordKind, 16>& UpdateTable() {
    static const std::array<WordKind, 16> kinds = {{
        {"flag", {F{"on", 16, 1}, F{"flag", 0, 8}}},
        {"item-in-world", {F{"on", 16, 1}, F{"item", 0, 8}}},
        {"join", {F{"join", 16, 1}, F{"nopost", 12, 1}, F{"post", 8, 4}, F{"person", 0, 8}}},
        {"item", {F{"item", 16, 8}, F{"gain", 0, 8}}},
        {"ship", {F{"ship", 16, 3}, F{"model", 8, 8}, F{"town", 0, 8}}},
        {"time", {F{"days", 0, 16}}},
        {"person", {F{"person", 16, 8}, F{"what", 8, 8}, F{"n", 0, 8}}},
        {"hero-fleet", {F{"what", 24, 4}, F{"goods", 16, 8}, F{"v", 0, 16, true}}},
        {"fleet",
         {F{"what", 25, 3}, F{"by", 24, 1}, F{"x", 16, 8}},
         "what",
         {{1, {F{"change", 0, 8, true}}},
          {2, {F{"order", 8, 8}, F{"town", 0, 8}}},
          {3, {F{"on", 8, 1}, F{"bit", 0, 8}}},
          {4, {F{"place", 8, 3}, F{"model", 0, 8}}}},
         {F{"low", 0, 16}}},
        {"force",
         {F{"skip", 27, 1}, F{"what", 24, 3}, F{"force", 16, 8}},
         "what",
         {{1, {F{"scaled", 0, 16}}},
          {3, {F{"other", 8, 8}, F{"relation", 5, 3}, F{"target", 0, 5}}},
          {4, {F{"other", 8, 8}, F{"change", 0, 8, true}}},
          {7, {F{"area", 13, 3}, F{"change", 0, 13, true}}}},
         {F{"b", 8, 8}, F{"low", 0, 8}}},
        {"town",
         {F{"what", 24, 4}, F{"town", 16, 8}},
         "what",
         {{0, {F{"force", 8, 8}, F{"change", 0, 8, true}}},
          {1, {F{"goods", 8, 8}, F{"level", 0, 8}}},
          {2, {F{"facility", 8, 4}, F{"open", 0, 1}}},
          {3, {F{"item", 0, 8}}},
          {4, {F{"exists", 0, 1}}},
          {5, {F{"scope", 14, 2}, F{"from", 4, 4}, F{"to", 0, 4}}}},
         {F{"b", 8, 8}, F{"low", 0, 8}}},
        {"scheme",
         {F{"kind", 24, 4}, F{"actor", 19, 5}, F{"target", 14, 5}, F{"delay", 8, 6},
          F{"extra", 0, 8}}},
        {"counter", {F{"counter", 24, 2}, F{"mode", 22, 2}, F{"value", 0, 17, true}}},
        {"kind13", {}},
        {"kind14", {}},
        {"kind15", {}},
    }};
    return kinds;
}

// A 32-bit shift of a 32-bit value is undefined in C++, hence the separate case for full width.
// Mask(5) is 31.
constexpr std::uint32_t Mask(int width) {
    return width >= 32 ? 0xffffffffu : (1u << width) - 1;
}

// The fields of a kind for a selector value: the common ones, then its layout's.
std::vector<WordField> FieldsFor(const WordKind& kind, int selector) {
    // Works on a copy, since the layout's fields are appended and the shared table must stay as it
    // is. The order built here is also the order in which DecodeEventWord prints.
    std::vector<WordField> fields = kind.common;
    if (kind.selector == nullptr) return fields;
    for (const WordLayout& layout : kind.layouts) {
        if (layout.selector == selector) {
            fields.insert(fields.end(), layout.fields.begin(), layout.fields.end());
            return fields;
        }
    }
    fields.insert(fields.end(), kind.otherwise.begin(), kind.otherwise.end());
    return fields;
}

// The result points into the given vector and is valid only as long as that vector lives
// unchanged.
const WordField* FindField(const std::vector<WordField>& fields, std::string_view name) {
    for (const WordField& f : fields) {
        if (name == f.name) return &f;
    }
    return nullptr;
}

// A value; "NeK" in a scaled field stands for N x 10^K, encoded as N << 3 | K.
std::optional<long long> FieldValue(const WordField& field, std::string_view text) {
    // With "12e3" the result is 12 << 3 | 3 = 99. K has three bits, hence the limit of 7. The test
    // for 'x' keeps the hex digit e in a value like 0x1e from being taken for an exponent. A plain
    // number is the encoded value itself, which is also how DecodeEventWord writes it.
    const std::size_t e = text.find('e');
    if (std::string_view(field.name) == "scaled" && e != std::string_view::npos &&
        text.find('x') == std::string_view::npos) {
        const auto n = ParseEventNumber(text.substr(0, e));
        const auto k = ParseEventNumber(text.substr(e + 1));
        if (!n || !k || *k < 0 || *k > 7) return std::nullopt;
        return (*n << 3) | *k;
    }
    return ParseEventNumber(text);
}

int SelectorOf(const WordKind& kind, std::uint32_t word) {
    // For a kind without a selector the empty name matches no field and the result is 0, which
    // FieldsFor then ignores.
    const WordField* f = FindField(kind.common, kind.selector != nullptr ? kind.selector : "");
    return f == nullptr ? 0 : static_cast<int>((word >> f->shift) & Mask(f->width));
}

}  // namespace

std::span<const WordKind> WordKinds(WordFamily family) {
    if (family == WordFamily::Condition) return ConditionTable();
    return UpdateTable();
}

// The update "town what=0 town=5 force=2 change=-10" is kind 10, so the word starts as 0xa0000000;
// 5 << 16, 2 << 8 and the low byte 0xf6 make it 0xa00502f6. After a false return the word may be
// half built and must not be used.
bool EncodeEventWord(WordFamily family, std::span<const EventToken> tokens, std::uint32_t& word,
                     std::string& error) {
    word = 0;
    if (tokens.empty()) {
        error = "a kind is missing";
        return false;
    }
    const auto kinds = WordKinds(family);
    int kindIndex = -1;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (tokens[0].text == kinds[k].name) kindIndex = static_cast<int>(k);
    }
    if (kindIndex < 0) {
        error = "unknown kind '" + tokens[0].text + "'";
        return false;
    }
    const WordKind& kind = kinds[static_cast<std::size_t>(kindIndex)];
    // The selector first: it says which fields the kind has.
    int selector = 0;
    // A separate pass lets the selector stand anywhere among the fields. When it is left out, the
    // layout for 0 applies.
    for (const EventToken& t : tokens.subspan(1)) {
        if (kind.selector != nullptr && t.Key() == kind.selector) {
            const auto v = ParseEventNumber(t.Value());
            if (!v) {
                error = "the selector needs a number";
                return false;
            }
            selector = static_cast<int>(*v);
        }
    }
    const std::vector<WordField> fields = FieldsFor(kind, selector);
    // The kind bits count as covered from the start, so "rest" can't alter the kind. For the
    // condition "flag", whose field covers bits 0-7, rest=0x100 is accepted and rest=0x1 is
    // refused.
    std::uint32_t covered = 0xf0000000u;
    for (const WordField& f : fields)
        covered |= Mask(f.width) << f.shift;
    word = static_cast<std::uint32_t>(kindIndex) << 28;
    for (const EventToken& t : tokens.subspan(1)) {
        if (!t.HasValue()) {
            error = "'" + t.text + "' is no field";
            return false;
        }
        if (t.Key() == "rest") {
            const auto v = ParseEventNumber(t.Value());
            if (!v || (static_cast<std::uint32_t>(*v) & covered) != 0) {
                error = "rest must name bits no field covers";
                return false;
            }
            word |= static_cast<std::uint32_t>(*v);
            continue;
        }
        const WordField* f = FindField(fields, t.Key());
        if (f == nullptr) {
            error = std::string(kind.name) + " has no field '" + std::string(t.Key()) + "'";
            return false;
        }
        const auto v = FieldValue(*f, t.Value());
        // Signed fields also take their unsigned bit pattern.
        const long long low = f->isSigned ? -(1LL << (f->width - 1)) : 0;
        // For a signed field of 8 bits the range is -128 to 255, and -10 and 246 give the same
        // bits. An unsigned one takes 0 to 255.
        if (!v || *v < low || *v > static_cast<long long>(Mask(f->width))) {
            error = "the value of " + std::string(f->name) + " is out of range";
            return false;
        }
        // The mask cuts off the sign bits of a negative value, which would otherwise set every
        // field above this one.
        word |= (static_cast<std::uint32_t>(*v) & Mask(f->width)) << f->shift;
    }
    return true;
}

std::string DecodeEventWord(WordFamily family, std::uint32_t word) {
    // Four bits can't exceed 15 and both tables have 16 rows, so every word finds a kind.
    const WordKind& kind = WordKinds(family)[word >> 28];
    std::string out = kind.name;
    const std::vector<WordField> fields = FieldsFor(kind, SelectorOf(kind, word));
    std::uint32_t covered = 0xf0000000u;
    for (const WordField& f : fields) {
        covered |= Mask(f.width) << f.shift;
        std::uint32_t raw = (word >> f.shift) & Mask(f.width);
        const bool isSelector =
            kind.selector != nullptr && std::string_view(f.name) == kind.selector;
        // A field left out reads back as 0 because encoding starts from an empty word. The
        // selector is written even at 0 so that the text shows which layout the other fields
        // belong to.
        if (raw == 0 && !isSelector) continue;
        long long value = raw;
        // Restores the sign: 0xf6 in 8 bits is 246, its top bit is set, and 246 - 256 gives -10.
        if (f.isSigned && (raw & (1u << (f.width - 1)))) value -= 1LL << f.width;
        out += " " + std::string(f.name) + "=" + std::to_string(value);
    }
    // Keeps bits that no field explains, so encoding the text again gives the same word: update
    // 0xd0000005 becomes "kind13 rest=0x5".
    if (const std::uint32_t rest = word & ~covered) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%x", rest);
        out += std::string(" rest=") + hex;
    }
    return out;
}

}  // namespace nv7::pack
