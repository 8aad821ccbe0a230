#pragma once
// Condition and world-update words of event files in the text form: a kind's name and named
// fields, "flag flag=12", "town what=0 town=5 force=2 change=-10". Bits 28-31 are the kind;
// a kind's fields may depend on its selector field ("what"). Bits no field covers are written as
// "rest=0x..." so that every word can be written and read back.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/nv7pack/lib/event_source.h"

namespace nv7::pack {

struct WordField {
    const char* name;
    int shift;
    int width;
    bool isSigned = false;
};

struct WordLayout {
    int selector;  // the selector value this layout is for
    std::vector<WordField> fields;
};

struct WordKind {
    const char* name;
    std::vector<WordField> common;
    const char* selector = nullptr;  // a common field that picks the layout
    std::vector<WordLayout> layouts;
    std::vector<WordField> otherwise;  // the layout for any other selector value
};

enum class WordFamily { Condition, Update };

// The kinds 0-15 of conditions or updates (kinds without a meaning have names "kindN").
std::span<const WordKind> WordKinds(WordFamily family);

// Encodes "KIND field=value ..." (tokens from `first`); false with the reason.
bool EncodeEventWord(WordFamily family, std::span<const EventToken> tokens, std::uint32_t& word,
                     std::string& error);
// The text of a word: the kind's name and the fields that are not 0 (the selector always).
std::string DecodeEventWord(WordFamily family, std::uint32_t word);

}  // namespace nv7::pack
