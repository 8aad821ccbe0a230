// nv7pack message check / uses: whether an edition's message texts serve what the programs' code
// names, and what it names (tools/nv7pack/check/message_uses.h).
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "tools/nv7pack/check/authored_texts.h"
#include "tools/nv7pack/check/message_uses.h"
#include "tools/nv7pack/cmd/commands.h"
#include "tools/nv7pack/lib/message_writer.h"

namespace nv7::pack::cmd {

namespace {

// Both members change together: the flag selects which uses are collected, the geometry names the
// text file and its message count. Setting one without the other would judge one edition's texts
// by the other's code.
struct Edition {
    bool base = false;
    MessageGeometry geometry;
};

// Prints its own failure to stderr with the path, so callers only return status 1. Parsing takes
// the edition's message count, which ties the file to that edition's geometry.
bool ReadTexts(const std::filesystem::path& tree, const Edition& edition,
               std::vector<std::string>& texts) {
    const std::filesystem::path path =
        tree / "worlddata" / "messages" / (std::string(edition.geometry.edition) + ".txt");
    std::string file;
    std::string error;
    if (!platform::ReadWholeFile(path.string(), file)) {
        std::fprintf(stderr, "nv7pack: cannot read %s\n", path.string().c_str());
        return false;
    }
    if (!ParseMessageTexts(file, edition.geometry.messageCount, texts, error)) {
        std::fprintf(stderr, "nv7pack: %s: %s\n", path.string().c_str(), error.c_str());
        return false;
    }
    return true;
}

// The sources are read from the same tree whichever edition is asked for; only the base flag
// handed to FindMessageUses tells the two results apart.
bool FindUses(const std::filesystem::path& tree, const Edition& edition, MessageUses& uses) {
    std::vector<ProgramSource> sources;
    std::string error;
    if (!ReadProgramSources(tree, sources, error)) {
        std::fprintf(stderr, "nv7pack: %s\n", error.c_str());
        return false;
    }
    uses = FindMessageUses(sources, edition.base);
    return true;
}

int Check(const std::filesystem::path& tree, const Edition& edition) {
    std::vector<std::string> texts;
    MessageUses uses;
    // The texts come first, and a failure there stops the sources from being read, so one run
    // reports one cause.
    if (!ReadTexts(tree, edition, texts) || !FindUses(tree, edition, uses)) return 1;
    std::vector<std::string> notes;
    // Notes are printed but do not count as problems, so they leave the exit status at 0.
    auto problems = CheckMessageTexts(uses, texts, &notes);
    // Every text the data kit writes for the edition, named by the code or not, is one the code
    // page can hold: its messages, the tables' rows and its stories' texts.
    for (std::string& refused : UnencodableAuthoredTexts(tree / "worlddata", edition.base))
        problems.push_back(std::move(refused));
    // Where shared code speaks one number in both editions, the base file holds the same line.
    if (edition.base) {
        // The comparison runs only from the base side and needs the enhanced texts and uses as
        // well. If either cannot be read, the check ends with 1 before the problems gathered so
        // far are printed.
        const Edition enhanced{false, EnhancedMessageGeometry()};
        std::vector<std::string> enhancedTexts;
        MessageUses enhancedUses;
        if (!ReadTexts(tree, enhanced, enhancedTexts) || !FindUses(tree, enhanced, enhancedUses))
            return 1;
        for (auto& problem : CheckSharedLineTexts(enhancedUses, enhancedTexts, uses, texts))
            problems.push_back(std::move(problem));
    }
    const std::string name(edition.geometry.edition);
    for (const auto& note : notes)
        std::printf("%s: note: %s\n", name.c_str(), note.c_str());
    for (const auto& problem : problems)
        std::printf("%s: %s\n", name.c_str(), problem.c_str());
    // A message named in several places counts once here, while uses.uses holds an entry for each
    // place: ids 5, 5 and 9 give 2.
    std::set<int> named;
    for (const auto& use : uses.uses)
        named.insert(use.id);
    int placeholders = 0;
    // Runs over the whole text list, so placeholders at ids the code does not name count too. The
    // total is information only and does not change the status.
    for (std::size_t id = 0; id < texts.size(); ++id)
        placeholders += IsPlaceholderText(static_cast<int>(id), texts[id]) ? 1 : 0;
    std::printf("%s: %zu messages named by the code, %d placeholders left, %zu problems\n",
                name.c_str(), named.size(), placeholders, problems.size());
    return problems.empty() ? 0 : 1;
}

// The order of the tests matters: a text shown as is gives "=" whatever its arguments, and unknown
// arguments give "?" before the list is looked at. Otherwise there is one letter per argument in
// order, so Text then Number gives "sd", any other kind adds "*", and a known empty list gives
// "-".
std::string KindLetters(const MessageUse& use) {
    if (use.shownAsIs) return "=";
    if (!use.argsKnown) return "?";
    std::string letters;
    for (const MessageArgKind kind : use.args) {
        letters += kind == MessageArgKind::Text ? 's' : kind == MessageArgKind::Number ? 'd' : '*';
    }
    return letters.empty() ? "-" : letters;
}

int Uses(const std::filesystem::path& tree, const Edition& edition) {
    MessageUses uses;
    if (!FindUses(tree, edition, uses)) return 1;
    for (const auto& use : uses.uses)
        std::printf("%d\t%s\t%s\n", use.id, KindLetters(use).c_str(), use.where.c_str());
    // Unresolved uses keep the three tab-separated columns, with "?" where the id would stand.
    // They do not make the command fail.
    for (const auto& unresolved : uses.unresolved)
        std::printf("?\t%s\t%s\n", unresolved.where.c_str(), unresolved.what.c_str());
    return 0;
}

}  // namespace

int RunMessage(Args args) {
    if (args.size() < 2) return 2;
    Edition edition;
    edition.geometry = EnhancedMessageGeometry();
    // The option is accepted only in this place and with this value: "check TREE --edition base"
    // has four arguments. Without it there must be exactly two, so "--edition enhanced" ends as a
    // usage error.
    if (args.size() == 4 && args[2] == "--edition" && args[3] == "base") {
        edition.base = true;
        edition.geometry = BaseMessageGeometry();
    } else if (args.size() != 2) {
        return 2;
    }
    const std::filesystem::path tree(args[1]);
    if (args[0] == "check") return Check(tree, edition);
    if (args[0] == "uses") return Uses(tree, edition);
    return 2;
}

}  // namespace nv7::pack::cmd
