#include "tools/nv7pack/check/message_uses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "support/test_paths.h"
#include "tools/nv7pack/lib/message_writer.h"

namespace nv7 {
namespace message_uses_test {

using pack::MessageArgKind;
using pack::ProgramSource;

// The texts files are UTF-8, and the tests' own literals are Big5: texts are spelled as u8.
std::string Utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

constexpr auto kText = MessageArgKind::Text;
constexpr auto kNumber = MessageArgKind::Number;
constexpr auto kEither = MessageArgKind::Unknown;

// The message calls of the tree in miniature: the store, the window that formats, a presenter
// that passes ids and argument lists on, a line of consecutive ids and a table by personality.
const ProgramSource kWindows = {"ui/text/windows.cpp", R"(
const char* GetMessageText(int id);
int ShowMessageBox(CMenuData* menu, const char* format, FormatArgs args);
int ShowMessageId(int id, FormatArgList args = {});
int ShowMessageId(int id, FormatArgList args) {
    return ShowMessageBox(nullptr, GetMessageText(id), Span(args));
}
int PickMessageForSpeaker(const CPerson* speaker, std::span<const int, 9> table) {
    const int personality = speaker ? speaker->GetPersonality() : 0;
    if (table[personality] != -1) return table[personality];
    for (const int id : table)
        if (id != -1) return id;
    return -1;
}
void CrewSays(int post, std::span<const int, 9> table, FormatArgList args = {});
void CrewSays(int post, std::span<const int, 9> table, FormatArgList args) {
    const int id = PickMessageForSpeaker(Speaker(post), table);
    if (id != -1) ShowMessageId(id, args);
}
)"};

const ProgramSource kLimits = {"edition/limits.def", "NV7_LIMIT(kHeroCount, int, 7, 4)\n"};

const ProgramSource kLines = {"sea/ocean/voyage_talk.h", R"(
using VoyageLine = std::array<int, 9>;
constexpr VoyageLine LineOf(int first, int last) {
    VoyageLine line{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    for (int i = 0; i < 9 && first + i <= last; ++i) line[i] = first + i;
    return line;
}
)"};

// A line of a table by personality said through a wrapper that takes its arguments as a pack.
constexpr std::string_view kPackWrapper = R"(
constexpr std::array<int, 9> kAnswers = {1774, 1775, -1, -1, -1, -1, -1, -1, -1};
void SayList(std::span<const int, 9> table, std::span<const FormatArg> args) {
    const int id = PickMessageForSpeaker(nullptr, table);
    ShowMessageBox(nullptr, GetMessageText(id), args);
}
template <class... Args>
void Say(std::span<const int, 9> table, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    SayList(table, list);
}
)";

struct Case {
    const char* name;
    std::string code;        // town/visit.cpp
    std::set<int> enhanced;  // the ids it names in each edition
    std::set<int> base;
    std::vector<MessageArgKind> args;  // what every call passes
    bool argsKnown = true;
    bool shownAsIs = false;  // fetched and never formatted
};

std::set<int> Ids(const pack::MessageUses& uses) {
    std::set<int> ids;
    for (const auto& use : uses.uses)
        ids.insert(use.id);
    return ids;
}

TEST(MessageUses, FollowsIdsAndArgumentsFromTheCallThatGivesThem) {
    const Case cases[] = {
        {"a number and a text",
         R"(void F() { ShowMessageId(101, {"x"}); })",
         {101},
         {101},
         {kText}},
        {"a named constant and a number",
         "constexpr int kGreeting = 102;\nvoid F(int n) { ShowMessageId(kGreeting, {n}); }",
         {102},
         {102},
         {kNumber}},
        {"a choice between the editions",
         "constexpr int kRefusal = edition::kIsBase ? 24 : 141;\nvoid F() { "
         "ShowMessageId(kRefusal); }",
         {141},
         {24},
         {}},
        {"a choice between the editions for a block of ids the caller's value lies in",
         "constexpr int Line(int id) { return edition::kIsBase && id >= 1346 && id <= 1368 ? "
         "id - 238 : id; }\nvoid Say(int id) { ShowMessageId(Line(id)); }\n"
         "void F(bool held) { Say(held ? 1349 : 1346); Say(1369); }",
         {1346, 1349, 1369},
         {1108, 1111, 1369},
         {}},
        {"a branch for one edition",
         "void F() { if constexpr (edition::kIsBase) ShowMessageId(7); else ShowMessageId(8); }",
         {8},
         {7},
         {}},
        {"a branch for one edition that returns, the rest for the other",
         "void F(bool b) { if (b) { if constexpr (edition::kIsBase) { ShowMessageId(5); "
         "return; }\nShowMessageId(6); } if constexpr (edition::kIsBase) ShowMessageId(2); "
         "ShowMessageId(4); }",
         {4, 6},
         {2, 4, 5},
         {}},
        {"a part for one edition",
         "#if NV7_EDITION == NV7_ENHANCED\nvoid F() { ShowMessageId(9); }\n#endif",
         {9},
         {},
         {}},
        {"a line of consecutive ids",
         "constexpr VoyageLine kAsk = LineOf(70, 73);\nvoid F() { CrewSays(1, kAsk, {\"w\", "
         "2}); }",
         {70, 71, 72, 73},
         {70, 71, 72, 73},
         {kText, kNumber}},
        {"a table by personality, its nones left out",
         "constexpr std::array<int, 9> kT = {818, -1, 819, -1, -1, -1, -1, -1, 820};\nvoid F() "
         "{ CrewSays(3, kT); }",
         {818, 819, 820},
         {818, 819, 820},
         {}},
        {"a local's values and a function's returns",
         "int Pick(bool a) { return a ? 30 : 31; }\nvoid F(bool b) { int id = 40; if (b) id = "
         "Pick(b); ShowMessageId(id); }",
         {30, 31, 40},
         {30, 31, 40},
         {}},
        {"a field of a constant record",
         "struct SOrder { int enter, leave; };\nconstexpr SOrder kOrder = SOrder{136, "
         "137};\nvoid F() { ShowMessageId(kOrder.leave); }",
         {137},
         {137},
         {}},
        {"the rows of a table",
         "struct SRow { int person; int message; };\nconstexpr std::array<SRow, 2> kRows{{{8, "
         "952}, {12, 953}}};\nvoid F() { for (const SRow& r : kRows) ShowMessageId(r.message); "
         "}",
         {952, 953},
         {952, 953},
         {}},
        {"an id offset by the hero",
         "void F() { ShowMessageId(118 + GetGameContext().CurrentHero()); }",
         {118, 119, 120, 121, 122, 123, 124},
         {118, 119, 120, 121},
         {}},
        {"a record built field by field",
         "struct SLine { int id; int count; };\nSLine Make(int first) { SLine line; line.id = "
         "first; return line; }\nvoid F() { const SLine l = Make(65); ShowMessageId(l.id); }",
         {65},
         {65},
         {}},
        {"a variable an if has tested",
         "void F(bool b) { int id = 992; if (b) id = 1166; if (id == 1166) "
         "ShowMessageId(id); }",
         {1166},
         {1166},
         {}},
        {"functions the other edition alone calls, unless named without a call",
         "void G() { ShowMessageId(77); }\nvoid H() { ShowMessageId(78); }\nvoid F() { if "
         "constexpr (edition::kIsBase) { G(); H(); } }\nconstexpr auto kTable = &H;",
         {78},
         {77, 78},
         {}},
        {"a list of one argument and the list declared last",
         "void F(int n) { { const MessageArg args[] = {n, n}; Keep(args); }\n"
         "const std::string name = \"x\"; const MessageArg args[] = {\"y\"}; "
         "ShowMessageId(41, {&name, 1}); ShowMessageId(41, args); }",
         {41},
         {41},
         {kText}},
        {"a text fetched and shown as it is",
         "void F() { Balloon(GetMessageText(3930)); }",
         {3930},
         {3930},
         {},
         false,
         true},
        {"a text fetched, then formatted",
         "void F(int n) { const std::string format(GetMessageText(3931));\n"
         "FormatInto(buffer, sizeof buffer, format.c_str(), n); }",
         {3931},
         {3931},
         {kNumber}},
        {"an argument list built in a local",
         "void F(const std::string& name) { const std::array<MessageArg, 2> args{name, 5}; "
         "ShowMessageId(343, args); }",
         {343},
         {343},
         {kText, kNumber}},
        // A wrapper whose arguments are a pack: a call without any, and one with a text.
        {"a table through a wrapper that takes a pack of arguments, given none",
         std::string(kPackWrapper) + "void F() { Say(kAnswers); }",
         {1774, 1775},
         {1774, 1775},
         {}},
        {"a table through a wrapper that takes a pack of arguments, given a text",
         std::string(kPackWrapper) + "void F(const std::string& n) { Say(kAnswers, n); }",
         {1774, 1775},
         {1774, 1775},
         {kText}},
        {"an id a function gives through a reference",
         "bool Body(int kind, int& message) { message = 282 + kind; if (kind == 8) message = "
         "291; return true; }\nvoid F() { int message = -1; if (Body(1, message)) "
         "ShowMessageId(message); }",
         {283, 291},
         {283, 291},
         {}},
        {"a parameter a guard keeps in range, its caller's value unknown",
         "void Describe(int good) { if (good < 0 || good >= 3) return; ShowMessageId(148 + "
         "good); }\nvoid F(const CRow& row) { Describe(row.kind - 22); }",
         {148, 149, 150},
         {148, 149, 150},
         {}},
        {"a point's braces beside the id (SPoint is no int)",
         "void Tip(SPoint at, int id) { ShowMessageId(id); }\nvoid F() { Tip({3, 4}, 506); }",
         {506},
         {506},
         {}},
    };
    for (const Case& c : cases) {
        const std::vector<ProgramSource> sources = {
            kWindows, kLines, kLimits, {"town/visit.cpp", c.code}};
        for (const bool base : {false, true}) {
            const pack::MessageUses uses = pack::FindMessageUses(sources, base);
            EXPECT_EQ(Ids(uses), base ? c.base : c.enhanced) << c.name << (base ? " (base)" : "");
            EXPECT_TRUE(uses.unresolved.empty())
                << c.name << ": " << (uses.unresolved.empty() ? "" : uses.unresolved[0].what);
            for (const auto& use : uses.uses) {
                if (!use.argsKnown && !use.shownAsIs) continue;  // the fetch of a formatted text
                EXPECT_EQ(use.argsKnown, c.argsKnown) << c.name << " " << use.id;
                EXPECT_EQ(use.shownAsIs, c.shownAsIs) << c.name << " " << use.id;
                if (use.argsKnown) {
                    EXPECT_EQ(use.args, c.args) << c.name << " " << use.id;
                }
                EXPECT_TRUE(use.where.starts_with("town/visit.cpp:")) << c.name << " " << use.where;
            }
        }
    }
}

TEST(MessageUses, ReportsWhatItCannotFollow) {
    struct Row {
        const char* name;
        const char* code;
        const char* where;  // the one unresolved use
    };
    const Row rows[] = {
        {"a field of a record the caller gives",
         "void F(const CRow& row) { ShowMessageId(row.kind + 5); }\nvoid G() { F(Current()); }",
         "town/visit.cpp:2"},
        {"an id a function out of sight fills in through a reference",
         "void Fill(int& id);\nvoid F() {\nint id = -1;\nFill(id);\nShowMessageId(id); }",
         "town/visit.cpp:5"},
        {"a wrapper's call that binds to no definition",
         "void Say(int id, int n) { ShowMessageId(id, {n}); }\nvoid G() {\nSay(3); }",
         "town/visit.cpp:3"},
        {"an id whose callers are out of sight (a function taken by its address)",
         "void Describe(int good) { ShowMessageId(148 + good); }\n"
         "constexpr auto kDescribe = &Describe;",
         "town/visit.cpp:1"},
    };
    for (const Row& row : rows) {
        const std::vector<ProgramSource> sources = {kWindows, {"town/visit.cpp", row.code}};
        const pack::MessageUses uses = pack::FindMessageUses(sources, false);
        EXPECT_TRUE(uses.uses.empty()) << row.name;
        ASSERT_EQ(uses.unresolved.size(), 1u) << row.name;
        EXPECT_EQ(uses.unresolved[0].where, row.where) << row.name;
    }
}

// A call of a virtual function through its class's declaration reaches the override that names
// the id, though the caller's file sees only the declaration.
TEST(MessageUses, FollowsAVirtualCallToTheOverride) {
    const std::vector<ProgramSource> sources = {
        kWindows,
        {"town/ship_view.h",
         "class CShipView { public:\n"
         "virtual void OnPointed(int id, SPoint at) {} };"},
        {"town/deck_view.cpp",
         "class CDeckView : public CShipView { public:\n"
         "void OnPointed(int id, SPoint at) override; };\n"
         "void CDeckView::OnPointed(int id, SPoint at) { "
         "ShowMessageId(id); }"},
        {"town/ship_view.cpp",
         "#include \"town/ship_view.h\"\n"
         "void Point(CShipView* view) { view->OnPointed(507, {1, 2}); }"},
    };
    for (const bool base : {false, true}) {
        const pack::MessageUses uses = pack::FindMessageUses(sources, base);
        EXPECT_EQ(Ids(uses), (std::set<int>{507}));
        EXPECT_TRUE(uses.unresolved.empty());
    }
}

// A "// message-range:" comment answers for the function it stands in or before: what the check
// cannot follow there is the range's, and what it can must lie in one of the function's ranges.
// A function that computes ids without one, or a comment before no function, is told.
TEST(MessageUses, RangeCommentsAnswerForTheirFunctionAndAreHeldToIt) {
    const std::vector<ProgramSource> sources = {
        kWindows,
        {"town/visit.cpp",
         "// message-range: 10 14\n"
         "int Line(int kind) { return 10 + kind; }\n"
         "int Other(int kind) { return 20 + kind; }\n"
         "int Own(int person) {\n"
         "    // message-range: 30 32\n"
         "    if (person == 5) return 35;\n"
         "    return 30 + person;\n"
         "}\n"
         "void Ask(int k) { ShowMessageId(Line(k)); ShowMessageId(Other(k)); "
         "ShowMessageId(Own(k)); }\n"
         "void Run(const CRow& row) { Ask(row.kind); }\n"
         "void G() { Run(Current()); }\n"
         "// message-range: 40 41\n"},
    };
    const pack::MessageUses uses = pack::FindMessageUses(sources, false);
    EXPECT_EQ(Ids(uses), (std::set<int>{10, 11, 12, 13, 14, 30, 31, 32, 40, 41}));
    std::vector<std::string> told;
    for (const auto& unresolved : uses.unresolved)
        told.push_back(unresolved.where + " " + unresolved.what);
    std::sort(told.begin(), told.end());
    ASSERT_EQ(told.size(), 3u);
    EXPECT_NE(told[0].find("town/visit.cpp:11 "), std::string::npos) << told[0];  // Other
    EXPECT_EQ(told[1], "town/visit.cpp:12 a message range that stands before no function");
    EXPECT_EQ(told[2],
              "town/visit.cpp:4 message 35 that Own computes lies outside its message ranges");
}

// An id the code computes and the texts leave a placeholder fails the check, however the id is
// reached: a table through a pack wrapper, a reference, a guarded parameter.
TEST(MessageTexts, AComputedIdWithoutATextFails) {
    const std::vector<ProgramSource> sources = {
        kWindows,
        {"town/visit.cpp",
         std::string(kPackWrapper) +
             "void F() { Say(kAnswers); }\n"
             "bool Body(int kind, int& message) { message = 282 + kind; return true; }\n"
             "void G() { int message = -1; if (Body(1, message)) ShowMessageId(message); }\n"
             "void Describe(int good) { if (good < 0 || good >= 3) return; "
             "ShowMessageId(148 + good); }\n"
             "void H(const CRow& row) { Describe(row.kind); }\n"},
    };
    const std::set<int> placeholders = {149, 283, 1775};
    for (const bool base : {false, true}) {
        const pack::MessageUses uses = pack::FindMessageUses(sources, base);
        EXPECT_TRUE(uses.unresolved.empty());
        std::vector<std::string> texts(1800, Utf8(u8"寫好了。"));
        for (const int id : placeholders)
            texts[static_cast<std::size_t>(id)] = Utf8(u8"訊息 ") + std::to_string(id);
        const auto problems = pack::CheckMessageTexts(uses, texts);
        ASSERT_EQ(problems.size(), placeholders.size());
        for (const int id : placeholders) {
            const std::string said = "message " + std::to_string(id) + " is still a placeholder";
            EXPECT_TRUE(std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
                return p.find(said) != std::string::npos;
            })) << said;
        }
    }
}

// What one edition does not build or never runs names nothing for it: the shared sources the
// build's lists give to the other edition alone, and the shared bodies that a source built for
// one edition alone marks as stood in for ("// not-run: FILE NAME ...").
TEST(MessageUses, LeavesOutWhatAnEditionDoesNotRun) {
    const ProgramSource lists = {"cmake/EditionSources.cmake", R"(
set(NV7_ENHANCED_ONLY_SOURCES
  # The puzzles.
  minigames/puzzle.cpp
  town/extra.cpp)
list(APPEND NV7_BASE_ONLY_SOURCES
  # Its own navigator.
  world/navigator.cpp)
)"};
    const ProgramSource shared = {"town/harbour.cpp", R"(
class CPort { public: int Run(); int OfferSupplies(); };
void ShowCargo() { ShowMessageId(960); }
int CPort::OfferSupplies() { ShowMessageId(54, {"x"}); return 1; }
int CPort::Run() { ShowMessageId(141); if (g_runner == nullptr) OfferSupplies(); return 0; }
int OfferSupplies() { ShowMessageId(55); return 0; }
)"};
    const std::vector<ProgramSource> sources = {
        kWindows,
        shared,
        lists,
        {"minigames/puzzle.cpp", "void P() { ShowMessageId(1765); }"},
        {"town/extra.cpp", "void E() { ShowMessageId(1766); }"},
        {"world/navigator.cpp", "void N() { ShowMessageId(587); }"},
        {"base_edition/town/bindings.cpp",
         "// not-run: town/harbour.cpp CPort::OfferSupplies ShowCargo\n"
         "void Bind() { ShowMessageId(808); }"},
    };
    EXPECT_EQ(Ids(pack::FindMessageUses(sources, false)),
              (std::set<int>{54, 55, 141, 960, 1765, 1766}));
    // The free function OfferSupplies is another body than the member the comment names.
    EXPECT_EQ(Ids(pack::FindMessageUses(sources, true)), (std::set<int>{55, 141, 587, 808}));
    EXPECT_TRUE(pack::FindMessageUses(sources, true).unresolved.empty());

    // A comment in a source both editions build, or naming what its file does not define, is
    // told rather than followed.
    const std::vector<ProgramSource> wrong = {
        kWindows,
        shared,
        {"town/both.cpp", "// not-run: town/harbour.cpp ShowCargo\nvoid B() {}"},
        {"base_edition/town/bindings.cpp",
         "// not-run: town/harbour.cpp CPort::OfferSupply\n"
         "// not-run: town/quay.cpp ShowCargo\nvoid Bind() {}"}};
    const pack::MessageUses uses = pack::FindMessageUses(wrong, true);
    EXPECT_EQ(Ids(uses), (std::set<int>{54, 55, 141, 960}));
    std::vector<std::string> told;
    for (const auto& unresolved : uses.unresolved)
        told.push_back(unresolved.where);
    std::sort(told.begin(), told.end());
    EXPECT_EQ(told,
              (std::vector<std::string>{"base_edition/town/bindings.cpp:1",
                                        "base_edition/town/bindings.cpp:2", "town/both.cpp:1"}));
}

TEST(MessageTexts, ConversionsAndPlaceholders) {
    struct Conversion {
        const char* text;
        bool readable;
        std::vector<MessageArgKind> kinds;
    };
    const Conversion conversions[] = {
        {"plain", true, {}},
        {"%s got %d (100%%)", true, {kText, kNumber}},
        {"%-4s%04X%c%hd%ld%.2s", true, {kText, kNumber, kNumber, kNumber, kNumber, kText}},
        {"50%", false, {}},
        {"%f", false, {}},
    };
    for (const auto& c : conversions) {
        std::vector<MessageArgKind> kinds;
        EXPECT_EQ(pack::FormatConversions(c.text, kinds), c.readable) << c.text;
        if (c.readable) {
            EXPECT_EQ(kinds, c.kinds) << c.text;
        }
    }
    EXPECT_TRUE(pack::IsPlaceholderText(54, Utf8(u8"訊息 54 %s")));
    EXPECT_TRUE(pack::IsPlaceholderText(4027, Utf8(u8"訊息4027")));
    EXPECT_FALSE(pack::IsPlaceholderText(54, Utf8(u8"訊息 540")));
    EXPECT_FALSE(pack::IsPlaceholderText(4026, Utf8(u8"訊息")));
    EXPECT_FALSE(pack::IsPlaceholderText(1, Utf8(u8"得到了%s。")));
}

TEST(MessageTexts, ProblemsNameTheMessageAndTheCall) {
    pack::MessageUses uses;
    uses.uses = {
        {0, "a.cpp:1", true, {kText}},             // written and matching
        {1, "b.cpp:2", true, {kText}},             // still a placeholder
        {2, "c.cpp:3", true, {kNumber, kText}},    // the text swaps them
        {2, "d.cpp:4", true, {kEither, kNumber}},  // a value of either kind fits
        {3, "e.cpp:5", false, {}},                 // formatted out of sight: written is enough
        {9, "f.cpp:6", true, {}},                  // past the last message: no text, no problem
        {3, "h.cpp:8", true, {kText}},             // callers that disagree: the text takes what
        {3, "i.cpp:9", true, {}},                  // all of them pass, and a note tells
        {4, "j.cpp:10", false, {}, true},          // shown as it is: no conversion
    };
    uses.unresolved = {{"g.cpp:7", "row.kind+5"}};
    const std::vector<std::string> texts = {Utf8(u8"得到了%s。"), Utf8(u8"訊息 1"),
                                            Utf8(u8"%s付了%d。"), Utf8(u8"附近有寶物。"),
                                            Utf8(u8"%s的寶物")};
    std::vector<std::string> notes;
    const auto problems = pack::CheckMessageTexts(uses, texts, &notes);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("message 3 is named with different arguments"), std::string::npos)
        << notes[0];
    ASSERT_EQ(problems.size(), 4u);
    EXPECT_NE(problems[0].find("message 1 is still a placeholder (named at b.cpp:2)"),
              std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("c.cpp:3 passes a number, a text"), std::string::npos)
        << problems[1];
    EXPECT_EQ(problems[1].find("d.cpp:4"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("j.cpp:10 shows it as it is"), std::string::npos) << problems[2];
    EXPECT_NE(problems[3].find("g.cpp:7"), std::string::npos) << problems[3];
}

// An id that the base edition's own screens speak and shared code it runs names too means two
// lines: the check tells it, unless a "// shared-line:" comment in the base source says the two
// are one line. A constant that headers of both editions define is read from the header the
// file includes.
TEST(MessageTexts, BaseLinesThatSharedCodeAlsoNames) {
    const std::vector<ProgramSource> sources = {
        kWindows,
        {"sea/battle/outcomes.cpp", "void Won() { ShowMessageId(1900); ShowMessageId(1115); }"},
        {"combat/duel_rules.h", "inline constexpr int kAnswer = 1774;"},
        {"base_edition/deck/duel_rules.h", "inline constexpr int kAnswer = 1907;"},
        {"base_edition/deck/duel.cpp",
         "#include \"base_edition/deck/duel_rules.h\"\n"
         "void Duel() { ShowMessageId(1900); ShowMessageId(kAnswer); }\n"
         "// shared-line: 1115\n"
         "void Cancel() { ShowMessageId(1115); }"},
    };
    const pack::MessageUses uses = pack::FindMessageUses(sources, true);
    EXPECT_EQ(Ids(uses), (std::set<int>{1115, 1900, 1907}));
    std::vector<std::string> texts(1910, Utf8(u8"寫好了。"));
    const auto problems = pack::CheckMessageTexts(uses, texts);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("message 1900 is the base edition's line at "
                               "base_edition/deck/duel.cpp:2 and also named by shared code at "
                               "sea/battle/outcomes.cpp:1"),
              std::string::npos)
        << problems[0];
    // The enhanced edition builds no base source: nothing clashes there.
    EXPECT_TRUE(pack::CheckMessageTexts(pack::FindMessageUses(sources, false), texts).empty());
}

// Ids a base source computes from a table of ranges are named by its "// message-range:"
// comments, shown as they are: a placeholder among them, a text that wants arguments, or an id
// any other call the edition builds names for another line (its own screens' or shared code's)
// is a problem; the shared call's text is checked as before.
TEST(MessageTexts, RangesTheCodeComputesAreChecked) {
    const std::vector<ProgramSource> sources = {
        kWindows,
        {"sea/ocean/sighted.cpp", "void Sighted() { ShowMessageId(12, {\"x\"}); }"},
        {"base_edition/deck/remarks.cpp",
         "// message-range: 10 14\n"
         "int Line(int kind) { return 10 + kind; }\n"
         "void Ask() { ShowMessageId(13); }\n"
         "// message-range: 9\n"},
    };
    const pack::MessageUses uses = pack::FindMessageUses(sources, true);
    EXPECT_EQ(Ids(uses), (std::set<int>{10, 11, 12, 13, 14}));
    std::vector<std::string> texts(16, Utf8(u8"寫好了。"));
    texts[11] = Utf8(u8"訊息 11");
    texts[12] = Utf8(u8"看到%s了！");
    texts[14] = Utf8(u8"給%d枚。");
    std::vector<std::string> notes;
    const auto problems = pack::CheckMessageTexts(uses, texts, &notes);
    const std::vector<std::string> expected = {
        "message 11 is still a placeholder (named at base_edition/deck/remarks.cpp:1)",
        "message 12 lies in the range at base_edition/deck/remarks.cpp:1 and is also named by "
        "shared code at sea/ocean/sighted.cpp:1",
        "takes a text, but base_edition/deck/remarks.cpp:1 shows it as it is",
        "message 13 lies in the range at base_edition/deck/remarks.cpp:1 and is also named at "
        "base_edition/deck/remarks.cpp:3",
        "takes a number, but base_edition/deck/remarks.cpp:1 shows it as it is",
        "base_edition/deck/remarks.cpp:4 names: a message range that is not FIRST LAST",
    };
    ASSERT_EQ(problems.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(problems[i].find(expected[i]), std::string::npos) << problems[i];
    EXPECT_NE(problems[2].find("message 12 "), std::string::npos) << problems[2];
    EXPECT_NE(problems[4].find("message 14 "), std::string::npos) << problems[4];
    EXPECT_TRUE(notes.empty());
    // The enhanced edition builds no base source: it names none of the range.
    EXPECT_EQ(Ids(pack::FindMessageUses(sources, false)), (std::set<int>{12}));
}

// In the base edition the deck's remarks hold 1340-1856 by their tables; the lines of shared
// code that once stood there (the recruiting, staff officer, calm, sea calf, inn, ruins,
// sighting, village, encounter and battle lines) keep to free places, so that no call the base
// program builds names an id of the remarks for another line.
TEST(MessageTexts, TheBaseDeckRemarksOwnTheIdsTheLinesMovedOutOf) {
    const std::filesystem::path tree = std::filesystem::path(test::WorldDataDir()).parent_path();
    std::vector<ProgramSource> sources;
    std::string error;
    ASSERT_TRUE(pack::ReadProgramSources(tree, sources, error)) << error;
    const pack::MessageUses uses = pack::FindMessageUses(sources, true);
    std::set<int> ranged;
    for (const auto& use : uses.uses)
        if (use.computed && use.where.starts_with("base_edition/deck/deck_remarks.cpp"))
            ranged.insert(use.id);
    for (int id = 1340; id <= 1856; ++id)
        EXPECT_TRUE(ranged.contains(id)) << id;
    for (const auto& use : uses.uses)
        if (!use.computed && use.id >= 1340 && use.id <= 1856)
            ADD_FAILURE() << use.id << " named at " << use.where;
}

// Where shared code speaks one number in both editions, the base program shows the base file's
// text at that number: it must be the line the enhanced file holds there. A call that takes the
// base edition's own number for its line, a base screen's own line and a line the base file
// words its own way ("// base-wording:") are not compared.
TEST(MessageTexts, SharedLinesSpokenByOneNumberHoldOneLineInBothFiles) {
    const std::vector<ProgramSource> sources = {
        kWindows,
        {"town/exchange/prices.cpp",
         "void Offer() { ShowMessageId(19); }\n"
         "constexpr int kPrompt = edition::kIsBase ? 19 : 136;\nvoid Pick() { "
         "ShowMessageId(kPrompt); }\n"
         "// base-wording: 21\nvoid Reply() { ShowMessageId(21); ShowMessageId(22); }"},
        {"base_edition/town/dock.cpp", "void Dock() { ShowMessageId(20); }"},
    };
    const pack::MessageUses enhanced = pack::FindMessageUses(sources, false);
    const pack::MessageUses base = pack::FindMessageUses(sources, true);
    std::vector<std::string> enhancedTexts(140, Utf8(u8"寫好了。"));
    std::vector<std::string> baseTexts(140, Utf8(u8"寫好了。"));
    enhancedTexts[19] = Utf8(u8"付點錢，就告訴您各地物價。");
    baseTexts[19] = Utf8(u8"請選擇要進港的城鎮。");
    enhancedTexts[136] = baseTexts[19];
    baseTexts[20] = Utf8(u8"船塢的話。");
    enhancedTexts[21] = Utf8(u8"南洋的海，就是這樣。");
    baseTexts[21] = Utf8(u8"海上的事，見怪不怪。");
    baseTexts[22] = Utf8(u8"另一句話。");
    const auto problems = pack::CheckSharedLineTexts(enhanced, enhancedTexts, base, baseTexts);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("message 19 is spoken by shared code at town/exchange/prices.cpp:1 "
                               "in both editions, but the base file holds \"" +
                               baseTexts[19] + "\" there, not \"" + enhancedTexts[19] + "\""),
              std::string::npos)
        << problems[0];
    EXPECT_NE(problems[1].find("message 22 "), std::string::npos) << problems[1];
    // The same texts in both files at every number spoken by both: nothing to tell.
    baseTexts[19] = enhancedTexts[19];
    baseTexts[22] = enhancedTexts[22];
    EXPECT_TRUE(pack::CheckSharedLineTexts(enhanced, enhancedTexts, base, baseTexts).empty());
}

// The tree's shared code and both message files agree: each number spoken by both editions holds
// one line in both files. The exchange's price offer spoken by its enhanced number in the base
// program (whose 19 is the route map's prompt for a port) is told.
TEST(MessageTexts, TheTreeSpeaksEachSharedLineByANumberThatHoldsIt) {
    const std::filesystem::path tree = std::filesystem::path(test::WorldDataDir()).parent_path();
    std::vector<ProgramSource> sources;
    std::string error;
    ASSERT_TRUE(pack::ReadProgramSources(tree, sources, error)) << error;
    std::vector<std::string> enhancedTexts;
    std::vector<std::string> baseTexts;
    for (auto [geometry, texts] : {std::pair{pack::EnhancedMessageGeometry(), &enhancedTexts},
                                   std::pair{pack::BaseMessageGeometry(), &baseTexts}}) {
        std::string file;
        const auto path =
            tree / "worlddata" / "messages" / (std::string(geometry.edition) + ".txt");
        ASSERT_TRUE(platform::ReadWholeFile(path.string(), file)) << path;
        ASSERT_TRUE(pack::ParseMessageTexts(file, geometry.messageCount, *texts, error)) << error;
    }
    const auto check = [&] {
        return pack::CheckSharedLineTexts(pack::FindMessageUses(sources, false), enhancedTexts,
                                          pack::FindMessageUses(sources, true), baseTexts);
    };
    for (const auto& problem : check())
        ADD_FAILURE() << problem;

    const std::string_view kOwnNumber = "edition::kIsBase ? 92 : 19";
    auto exchange = std::find_if(sources.begin(), sources.end(), [](const ProgramSource& s) {
        return s.path == "town/exchange/exchange_facility.cpp";
    });
    ASSERT_NE(exchange, sources.end());
    const std::size_t at = exchange->text.find(kOwnNumber);
    ASSERT_NE(at, std::string::npos);
    exchange->text.replace(at, kOwnNumber.size(), "19");
    const auto problems = check();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(
        problems[0].starts_with("message 19 is spoken by shared code at "
                                "town/exchange/exchange_facility.cpp:"))
        << problems[0];
}

}  // namespace message_uses_test
}  // namespace nv7
