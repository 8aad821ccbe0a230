// The session file: what a recording writes reads back the same, and a damaged or foreign file is
// refused with the line and the fault named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/shell/command_line.h"
#include "ui/shell/session_file.h"

namespace nv7 {
namespace {

using platform::Key;
using platform::ScriptedEventKind;
using platform::ScriptedInputKind;

constexpr const char* kHeader =
    "nv7 session 1\n"
    "program nv7zt\n"
    "seed 4294967295\n"
    "settings 0 1 1 0 0 1 0\n";

// One of every kind of line a recording writes.
constexpr const char* kEverything =
    "nv7 session 1\n"
    "program nv7zt\n"
    "seed 4294967295\n"
    "settings 0 1 1 0 0 1 0\n"
    "start-file SaveDat2.NV7 00000000000000ff 41872\n"
    "start-file savedata.nv7 0123456789abcdef 256\n"
    "frame 0 pad-attach\n"
    "check 3 picture 0123456789abcdef world fedcba9876543210 screen title: CMenuBaseView\n"
    "frame 3 move -1 480\n"
    "frame 3 press left\n"
    "frame 3 release right\n"
    "frame 3 key-down kp-minus\n"
    "frame 3 key-up f12\n"
    "frame 4 wheel -100\n"
    "frame 4 pad-axis -1000 1000\n"
    "frame 4 pad-press 31\n"
    "frame 4 pad-release 0\n"
    "frame 4 pad-detach\n"
    "frame 4 answer failed\n"
    "check 9 picture 0000000000000000 world 0000000000000001 screen playing: CTownSceneView < "
    "CMenuBaseView\n"
    "frame 9 window menu x\n"
    "frame 9 window close\n"
    "frame 9 answer yes\n"
    "frame 2147483647 window quit\n"
    "end 2147483647 picture 0123456789abcdef world 0123456789abcdef screen quitting: no view\n"
    "end-file SaveDat0.NV7 1111111111111111 36136\n";

// The text is parsed, written out again and compared as a whole, then single fields are checked.
// The second half is needed because a parser and formatter that share a mistake, such as two
// swapped fields, would still give back the same text.
TEST(SessionFileTest, ReadsBackWhatItWrites) {
    SSession session;
    std::string error;
    // Fatal on failure, since everything below reads the parsed session; the parser's own message
    // is printed with it.
    ASSERT_TRUE(ParseSession(kEverything, session, error)) << error;
    // Byte for byte, so kEverything has to stay in the order the formatter uses. Checks and events
    // are kept in separate lists, and the formatter has to merge them again by frame: the check of
    // frame 3 comes before the inputs of frame 3.
    EXPECT_EQ(FormatSession(session), kEverything);

    EXPECT_EQ(session.program, "nv7zt");
    // The largest 32-bit value; 4294967296 is among the refused seeds further down.
    EXPECT_EQ(session.seed, 4294967295u);
    EXPECT_EQ(session.settings.rendering3d, 1u);
    EXPECT_EQ(session.settings.useWheel, 1u);
    ASSERT_EQ(session.startFiles.size(), 2u);
    // The 16 digits are read as hexadecimal, 00000000000000ff giving 0xff, while the size after
    // them is decimal. Writing must put the leading zeros back, or the comparison above fails.
    EXPECT_EQ(session.startFiles[0], (SSessionFile{"SaveDat2.NV7", 0xff, 41872}));
    ASSERT_EQ(session.checks.size(), 2u);
    // The screen text runs to the end of its line, so its spaces, colon and " < " belong to it.
    EXPECT_EQ(session.checks[1].screen, "playing: CTownSceneView < CMenuBaseView");
    ASSERT_TRUE(session.ended);
    // The highest frame number accepted: 2147483648 is refused as a frame.
    EXPECT_EQ(session.end.frame, 2147483647u);
    ASSERT_EQ(session.endFiles.size(), 1u);

    // The events in their order, as the replay feeds them.
    ASSERT_EQ(session.events.size(), 16u);
    // Index 0 is the pad-attach of frame 0. The check line between the two takes no index, because
    // checks are not events.
    const SSessionEvent& move = session.events[1];
    EXPECT_EQ(move.frame, 3u);
    EXPECT_EQ(move.input.kind, ScriptedInputKind::MouseMove);
    // -1 is still a valid coordinate, and so is 480, one past the last row of a 480-line screen;
    // the damaged cases refuse -2 and 641.
    EXPECT_EQ(move.input.x, -1);
    EXPECT_EQ(move.input.y, 480);
    EXPECT_EQ(session.events[3].input.kind, ScriptedInputKind::MouseUp);
    // The button is held as a number, and the right one is 1.
    EXPECT_EQ(session.events[3].input.value, 1);
    EXPECT_EQ(session.events[4].input.key, Key::KeypadMinus);
    EXPECT_EQ(session.events[7].input.kind, ScriptedInputKind::ControllerAxis);
    EXPECT_EQ(session.events[7].input.x, -1000);
    // Inputs, answers and window events share one list so that their order within a frame is kept;
    // the kind tells which member of the event holds its data.
    EXPECT_EQ(session.events[11].kind, SessionEventKind::Answer);
    EXPECT_EQ(session.events[11].answer, platform::MessageBoxAnswer::Failed);
    EXPECT_EQ(session.events[12].kind, SessionEventKind::Window);
    EXPECT_EQ(session.events[12].window.kind, ScriptedEventKind::MenuKey);
    // The menu key is kept as its lower-case character; "menu X" is refused.
    EXPECT_EQ(session.events[12].window.key, 'x');
    EXPECT_EQ(session.events[15].window.kind, ScriptedEventKind::Quit);
}

// The end line is optional: without it parsing still succeeds, and the ended flag is what tells
// the two kinds of file apart.
TEST(SessionFileTest, ASessionWithoutItsEndReplaysUpToItsLastInput) {
    SSession session;
    std::string error;
    ASSERT_TRUE(ParseSession(std::string(kHeader) + "frame 5 press left\n", session, error))
        << error;
    EXPECT_FALSE(session.ended);
    EXPECT_EQ(session.events.size(), 1u);
    // The header alone: a recording that ended before its first frame.
    ASSERT_TRUE(ParseSession(kHeader, session, error)) << error;
    // The session still held the press of frame 5 from the parse above, so this also shows that
    // parsing replaces old contents instead of adding to them.
    EXPECT_TRUE(session.events.empty());
}

TEST(SessionFileTest, RefusesADamagedFileNamingTheLine) {
    struct Case {
        std::string text;
        std::string error;  // the start of the message
    };
    const std::string h = kHeader;
    const std::string check = "check 1 picture 0123456789abcdef world 0123456789abcdef screen s\n";
    // Apart from the empty text, each message starts with the line at fault. Words are split at
    // single spaces, so two spaces in a row give an empty word, reported as ''. A carriage return
    // stays part of the last word, which makes "left\r" unknown. A final line without its newline
    // counts as cut off, even if its words are valid.
    const std::vector<Case> cases = {
        {"", "the file ends inside its header"},
        {"nv7 save 1\n", "line 1: not a session file"},
        {"nv7 session 2\n", "line 1: a session of version 2"},
        {"nv7 session x\n", "line 1: not a session file"},
        {"nv7 session 1\nseed 1\n", "line 2: the program line is missing"},
        {"nv7 session 1\nprogram ../nv7\n", "line 2: a program line"},
        {"nv7 session 1\nprogram nv7zt\nseed -1\n", "line 3: a seed is"},
        {"nv7 session 1\nprogram nv7zt\nseed 4294967296\n", "line 3: a seed is"},
        {"nv7 session 1\nprogram nv7zt\nseed 1\nsettings 0 1 1 0 0 1\n", "line 4: the settings"},
        {"nv7 session 1\nprogram nv7zt\nseed 1\nsettings 0 1 1 0 0 1 0 0\n",
         "line 4: the settings"},
        {"nv7 session 1\nprogram nv7zt\nseed 1\n", "line 3: the file ends inside its header"},
        {h + "start-file ../SaveDat0.NV7 0123456789abcdef 1\n", "line 5: a file line"},
        {h + "start-file .hidden 0123456789abcdef 1\n", "line 5: a file line"},
        {h + "start-file SaveDat0.NV7 0123456789ABCDEF 1\n", "line 5: a file line"},
        {h + "start-file SaveDat0.NV7 0123456789abcde 1\n", "line 5: a file line"},
        {h + "start-file a 0123456789abcdef 1\nstart-file a 0123456789abcdef 1\n",
         "line 6: the file a is named twice"},
        {h + "frame 2 press left\nframe 1 press left\n", "line 6: frame 1 comes after frame 2"},
        {h + "frame 2147483648 press left\n", "line 5: a frame is"},
        {h + "frame 1  press left\n", "line 5: '' is not an input"},
        {h + "frame 1 press middle\n", "line 5: 'press' is not an input"},
        {h + "frame 1 press left extra\n", "line 5: 'press' is not an input"},
        {h + "frame 1 key-down a\n", "line 5: 'key-down' is not an input"},
        {h + "frame 1 move 641 0\n", "line 5: 'move' is not an input"},
        {h + "frame 1 move 0 -2\n", "line 5: 'move' is not an input"},
        {h + "frame 1 move +1 0\n", "line 5: 'move' is not an input"},
        {h + "frame 1 wheel 0\n", "line 5: 'wheel' is not an input"},
        {h + "frame 1 pad-axis 1001 0\n", "line 5: 'pad-axis' is not an input"},
        {h + "frame 1 pad-press 32\n", "line 5: 'pad-press' is not an input"},
        {h + "frame 1 window menu X\n", "line 5: 'window' is not an input"},
        {h + "frame 1 window focus\n", "line 5: 'window' is not an input"},
        {h + "frame 1 answer maybe\n", "line 5: 'answer' is not an input"},
        {h + "check 1 picture 0123456789abcdef world 0123456789abcdef screen \n",
         "line 5: a check gives"},
        {h + "check 1 picture 0123456789abcdef world 0123456789abcdef\n", "line 5: a check gives"},
        {h + "check 1 world 0123456789abcdef picture 0123456789abcdef screen s\n",
         "line 5: a check gives"},
        {h + "check 1 picture 0123456789abcdef world 0123456789abcdef screen \x01\n",
         "line 5: a check gives"},
        {h + check + check, "line 6: a second check of frame 1"},
        {h + "mouse 1 2\n", "line 5: unknown line 'mouse'"},
        {h + "# a note\n", "line 5: unknown line '#'"},
        {h + "frame 1 press left", "line 5: the line is cut off"},
        {h + "frame 1 press left\r\n", "line 5: 'press' is not an input"},
        {h + "frame 1 " + std::string(kMaxSessionLine, 'x') + "\n", "line 5: the line is too long"},
        {h + "end 1 picture 0123456789abcdef world 0123456789abcdef screen s\nframe 2 press left\n",
         "line 6: only the files it ended with follow the end line"},
        {h + "frame 3 press left\nend 2 picture 0123456789abcdef world 0123456789abcdef screen s\n",
         "line 6: frame 2 comes after frame 3"},
    };
    for (const Case& c : cases) {
        // A new session and message for each case, so that nothing left by the previous one can
        // satisfy the checks.
        SSession session;
        std::string error;
        EXPECT_FALSE(ParseSession(c.text, session, error)) << c.text;
        // Only the start is compared, which leaves the rest of the wording free to change. An
        // empty message fails too, as no expected start is empty.
        EXPECT_TRUE(error.starts_with(c.error)) << c.text << "\n  says: " << error;
    }
}

TEST(SessionFileTest, TheSessionOptionsOfTheCommandLine) {
    struct Case {
        std::vector<const char*> arguments;
        bool ok;
    };
    // A replay excludes --record, --random-input and --frames, while --out, --watch and --saves
    // are refused without --replay. Random input needs no recording. A value may follow its option
    // as the next argument or after an equals sign.
    const std::vector<Case> cases = {
        {{"--record", "s"}, true},
        {{"--record=s", "--random-input", "7", "--frames", "100"}, true},
        {{"--random-input", "7"}, true},
        {{"--replay", "s", "--out", "o", "--saves", "f", "--watch"}, true},
        {{"--random-input", "x"}, false},
        {{"--random-input", "-1"}, false},
        {{"--frames", "0"}, false},
        {{"--record"}, false},
        {{"--replay", "s", "--record", "t"}, false},
        {{"--replay", "s", "--random-input", "1"}, false},
        {{"--replay", "s", "--frames", "10"}, false},
        {{"--out", "o"}, false},
        {{"--watch"}, false},
        {{"--saves", "f", "--record", "s"}, false},
    };
    for (const Case& c : cases) {
        // The program name takes place 0, as in main, so the options start at 1 and the count
        // passed includes it.
        std::vector<const char*> argv{"nv7zt"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const CommandLine options = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(options.ok, c.ok) << c.arguments.front() << " " << options.error;
    }
    const char* argv[] = {"nv7zt", "--replay", "a.session", "--out=o", "--saves", "f"};
    // The array has no null at its end, so the count must match its six entries. Both ways of
    // giving a value are mixed here, and each must reach its own field.
    const CommandLine options = ParseCommandLine(6, argv);
    EXPECT_EQ(options.session.replay, "a.session");
    EXPECT_EQ(options.session.out, "o");
    EXPECT_EQ(options.session.saves, "f");
}

}  // namespace
}  // namespace nv7
