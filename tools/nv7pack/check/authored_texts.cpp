/*
 * Gathers the refusals of one edition in a single list instead of stopping at the first: tables
 * first, then the message file, then the stories. A message file that cannot be read or parsed
 * adds its own problem, and the stories are still read. An empty result means that no step had
 * anything to tell.
 */
#include "tools/nv7pack/check/authored_texts.h"

#include <algorithm>
#include <set>

#include "tools/nv7pack/lib/big5_text.h"
#include "tools/nv7pack/lib/event_source.h"
#include "tools/nv7pack/lib/message_writer.h"
#include "tools/nv7pack/lib/tsv_rows.h"

namespace nv7::pack {

std::vector<std::string> UnencodableAuthoredTexts(const std::filesystem::path& worlddata,
                                                  bool base) {
    std::vector<std::string> problems;
    std::vector<std::filesystem::path> tables;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(worlddata, ec)) {
        if (entry.path().extension() == ".tsv") tables.push_back(entry.path());
    }
    if (ec) problems.push_back(worlddata.string() + ": cannot be read");
    // A directory is listed in no fixed order; sorting makes the problems come out in the same
    // order on each run.
    std::sort(tables.begin(), tables.end());
    for (const auto& table : tables) {
        std::string text;
        ReadTableFile(table, text, problems);
    }

    const MessageGeometry geometry = base ? BaseMessageGeometry() : EnhancedMessageGeometry();
    const auto messages = worlddata / "messages" / (std::string(geometry.edition) + ".txt");
    std::string file;
    std::vector<std::string> texts;
    std::string error;
    if (!ReadWholeText(messages, file)) {
        problems.push_back(messages.string() + ": cannot be read");
    } else if (!ParseMessageTexts(file, geometry.messageCount, texts, error)) {
        problems.push_back(messages.string() + ": " + error);
    } else {
        for (std::string& refused : UnencodableMessages(messages.string(), texts))
            problems.push_back(std::move(refused));
    }

    // Each story reads the shared files it includes: each line is told once.
    const auto stories = base ? worlddata / "events" / "base" : worlddata / "events";
    std::set<std::string> told;
    // The base edition reads hero0.txt to hero3.txt, the other edition hero0.txt to hero6.txt.
    for (int hero = 0; hero < (base ? 4 : 7); ++hero) {
        std::vector<EventLine> lines;
        ReadEventSource(stories / ("hero" + std::to_string(hero) + ".txt"), lines, problems);
        for (const EventLine& line : lines) {
            for (const EventToken& token : line.tokens) {
                const std::string refusal = token.quoted ? ToBig5Refusal(token.text) : "";
                // The refusal is tested before the insert, so a line counts as told from its first
                // refused text on, and further refused texts of that line add nothing.
                if (!refusal.empty() && told.insert(line.where).second)
                    problems.push_back(line.where + ": " + refusal);
            }
        }
    }
    return problems;
}

}  // namespace nv7::pack
