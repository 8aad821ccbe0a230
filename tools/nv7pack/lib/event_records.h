#pragma once
// Trigger records and message records of event files in the text form (the statements are
// described with the assembler, tools/nv7pack/lib/event_assembler.h): one line to words and
// bytes, and the words of a file back to one line.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/events/event_format.h"
#include "tools/nv7pack/lib/event_source.h"

namespace nv7::pack {

// Group 0-8 of a group's name; -1 for none.
int TriggerGroupOf(std::string_view name);
const char* TriggerGroupName(int group);

struct SRecordSymbols {
    const std::map<std::string, int, std::less<>>& triggers;
    const std::map<std::string, int, std::less<>>& conditions;
    const std::map<std::string, int, std::less<>>& ids;
};

// The words of a "trigger LABEL GROUP fields..." line; false with the reason.
bool EncodeTriggerRecord(std::span<const EventToken> tokens, const SEventFileLayout& layout,
                         const SRecordSymbols& symbols, std::vector<std::uint32_t>& words,
                         std::string& error);
// The line of the record at `at` of a file (references as numbers): the fields when they say
// the record exactly, else its raw words.
std::string ListTriggerRecord(std::span<const std::uint8_t> file, std::uint32_t at, int group,
                              const SEventFileLayout& layout);

// A "message LABEL speaker=N kind=N place=N "TEXT"" line: its first word without the text's
// offset, and its text in Big5.
bool EncodeMessageRecord(std::span<const EventToken> tokens, std::uint32_t& head, std::string& big5,
                         std::string& error);
std::string ListMessageRecord(std::uint32_t head, std::string_view big5);

}  // namespace nv7::pack
