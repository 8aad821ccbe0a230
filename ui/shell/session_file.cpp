/*
 * Turns a recorded play session into text lines and reads such lines back into an SSession.
 * Reading goes through one Reader, which cuts the text at line ends and hands each line to the
 * handler of the current stage; the first line that fails ends the reading with a message. Writing
 * needs no state: small formatters build single lines, and FormatSession joins them in the order
 * the reader's stages expect. Both directions share the key, button and answer tables and the same
 * field order, so a change to a line's form has to be made on both sides.
 */
#include "ui/shell/session_file.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>

namespace nv7 {
namespace {

using platform::Key;
using platform::MessageBoxAnswer;
using platform::ScriptedEventKind;
using platform::ScriptedInputKind;

// Read as a prefix of the first line, with a space and the version after it. It holds a space
// itself, so Words would split it in two.
constexpr std::string_view kMagic = "nv7 session";

// The keys by the names the file gives them, in the order of platform::Key.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames{
    "space", "enter", "escape", "tab", "shift", "up", "down", "left", "right", "f1",
    "f2", "f3", "f4", "f5", "kp0", "kp1", "kp2", "kp3", "kp4", "kp5",
    "kp6", "kp7", "kp8", "kp9", "kp-plus", "kp-minus", "control", "f12"};

// The position is the number kept in the input's value: 0 for left, 1 for right.
constexpr std::array<std::string_view, 2> kButtonNames{"left", "right"};

// Pairs each answer with its word, so this table, unlike the key names, does not depend on the
// order of the enum.
struct AnswerName {
    MessageBoxAnswer answer;
    std::string_view name;
};
constexpr std::array<AnswerName, 4> kAnswerNames{{{MessageBoxAnswer::Failed, "failed"},
                                                  {MessageBoxAnswer::Ok, "ok"},
                                                  {MessageBoxAnswer::Yes, "yes"},
                                                  {MessageBoxAnswer::No, "no"}}};

// --- Reading ------------------------------------------------------------------------------

// The words of a line, split at single spaces; the screen name, the rest of a check line, is
// taken whole by its reader.
class Words {
public:
    // Keeps only a view: the line's text must outlive this object and the words taken from it.
    explicit Words(std::string_view line) : rest_(line) {}

    // Takes the next word off the front. From "40 move 320" it returns "40" and leaves "move 320";
    // nothing is returned once the rest is empty.
    std::optional<std::string_view> Next() {
        if (rest_.empty()) return std::nullopt;
        const std::size_t space = rest_.find(' ');
        const std::string_view word = rest_.substr(0, space);
        rest_ = space == std::string_view::npos ? std::string_view{} : rest_.substr(space + 1);
        // With "a  b" the first call leaves " b", so the second finds a space at position 0 and
        // gets an empty word. That counts as no word, which makes the caller refuse the line.
        if (word.empty()) return std::nullopt;  // two spaces, or one at the end
        return word;
    }
    std::string_view Rest() const { return rest_; }
    bool AtEnd() const { return rest_.empty(); }

private:
    std::string_view rest_;
};

// A decimal number in [low, high]: digits with an optional leading '-', nothing else.
template <typename T>
std::optional<T> Number(std::optional<std::string_view> word, long long low, long long high) {
    // Twenty characters are enough for the longest long long, a minus sign and 19 digits. A
    // missing word is refused here too, so callers can pass the result of Next() straight in.
    if (!word || word->empty() || word->size() > 20) return std::nullopt;
    const std::string_view w = *word;
    if (w[0] == '+') return std::nullopt;
    long long value = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
    // The parse must stop exactly at the word's end: "12x" parses as 12 but stops at the 'x' and
    // is refused. A number too large for long long comes back as an error in ec.
    if (ec != std::errc{} || end != w.data() + w.size() || value < low || value > high)
        return std::nullopt;
    // The range check is what keeps this cast from changing the value, so low and high must
    // themselves fit in T.
    return static_cast<T>(value);
}

// Takes exactly 16 digits, the full width of 64 bits, and only lowercase ones, which is the form
// HashText writes. Shorter hashes must be padded with zeros.
std::optional<std::uint64_t> Hash(std::optional<std::string_view> word) {
    if (!word || word->size() != 16) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : *word) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        // Each digit moves the earlier ones up by four bits: for "1f" at the end of a hash the
        // value goes from 1 to 16 + 15 = 31.
        value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    return value;
}

std::optional<std::uint32_t> Frame(std::optional<std::string_view> word) {
    return Number<std::uint32_t>(word, 0, kMaxSessionFrame);
}

// Accepts printable ASCII, spaces included, which is why the screen name stands last on its line.
// Bytes above 0x7f are refused whether char is signed (they are negative, below 0x20) or unsigned
// (above 0x7e).
bool IsScreenName(std::string_view name) {
    if (name.empty() || name.size() > kMaxScreenName) return false;
    for (const char c : name)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// Returns the position of the word in the table; callers turn that position directly into a Key or
// a button number, so the order of the names carries meaning.
template <std::size_t N>
std::optional<std::size_t> IndexOf(const std::array<std::string_view, N>& names,
                                   std::optional<std::string_view> word) {
    if (!word) return std::nullopt;
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == *word) return i;
    return std::nullopt;
}

// Reads one text into the caller's session. The stage and the last frame are set only when the
// object is made, not by Read, so each text needs a new Reader.
class Reader {
public:
    Reader(SSession& session, std::string& error) : session_(session), error_(error) {}

    bool Read(std::string_view text) {
        // Clears what the caller's session held before. After a failure the session keeps whatever
        // was read up to the bad line, so it is meaningful only when Read returns true.
        session_ = SSession{};
        if (text.size() > kMaxSessionBytes) return Fail(0, "the file is larger than a session can be");
        int number = 0;
        std::size_t at = 0;
        while (at < text.size()) {
            ++number;
            const std::size_t newline = text.find('\n', at);
            // Even the last line needs its '\n'. Without this rule a final line cut short, such as
            // a size 41872 ending after "418", could pass as complete.
            if (newline == std::string_view::npos)
                return Fail(number, "the line is cut off (no end of line)");
            const std::string_view line = text.substr(at, newline - at);
            at = newline + 1;
            if (line.size() > kMaxSessionLine) return Fail(number, "the line is too long");
            if (!Line(line, number)) return false;
        }
        // Reaching StartFiles means the four fixed header lines were read. Start files, body and
        // end line may all be absent. An empty text also stops here, still at stage Magic and with
        // line number 0.
        if (stage_ < Stage::StartFiles) return Fail(number, "the file ends inside its header");
        return true;
    }

private:
    // In the order of the file; Read compares stages with '<', so a new stage must be put in its
    // place in that order.
    enum class Stage { Magic, Program, Seed, Settings, StartFiles, Body, EndFiles };

    // Always returns false, so that a caller can set the message and give up in a single return
    // statement.
    bool Fail(int line, std::string_view why) {
        error_ = line > 0 ? "line " + std::to_string(line) + ": " + std::string(why)
                          : std::string(why);
        return false;
    }

    // Handles one line according to the stage, and moves the stage on only after the line has been
    // accepted. Each header stage takes exactly one line, so the header lines can be neither
    // repeated nor reordered.
    bool Line(std::string_view line, int number) {
        Words words(line);
        switch (stage_) {
            case Stage::Magic: {
                // The size test comes before the index: a line that is exactly the magic has no
                // character at that position.
                if (!line.starts_with(kMagic) || line.size() <= kMagic.size() ||
                    line[kMagic.size()] != ' ')
                    return Fail(number, "not a session file");
                // Everything after the space goes to Number as one word, so "1 x" is refused, as
                // is a line ending in "\r\n", whose '\r' stays on the line.
                const auto version =
                    Number<int>(line.substr(kMagic.size() + 1), 0, std::numeric_limits<int>::max());
                if (!version) return Fail(number, "not a session file");
                // Only an exact match is read; older and newer versions both get a message naming
                // the two numbers.
                if (*version != kSessionVersion)
                    return Fail(number, "a session of version " + std::to_string(*version) +
                                            "; this program reads version " +
                                            std::to_string(kSessionVersion));
                stage_ = Stage::Program;
                return true;
            }
            case Stage::Program: {
                // An empty optional is unequal to every word, so a blank line is refused here as
                // well.
                if (words.Next() != "program") return Fail(number, "the program line is missing");
                const auto name = words.Next();
                if (!name || !words.AtEnd() || !IsSessionFileName(*name))
                    return Fail(number, "a program line names one program");
                session_.program = std::string(*name);
                stage_ = Stage::Seed;
                return true;
            }
            case Stage::Seed: {
                if (words.Next() != "seed") return Fail(number, "the seed line is missing");
                const auto seed = Number<std::uint32_t>(words.Next(), 0, 0xffffffffll);
                if (!seed || !words.AtEnd())
                    return Fail(number, "a seed is a number from 0 to 4294967295");
                session_.seed = *seed;
                stage_ = Stage::Settings;
                return true;
            }
            case Stage::Settings: {
                if (words.Next() != "settings") return Fail(number, "the settings line is missing");
                SSettings& s = session_.settings;
                // The file gives the settings by position alone. This order must stay the same as
                // in FormatSessionHeader, or values would land in the wrong fields without an
                // error. Any 32-bit number is accepted, not just 0 and 1.
                for (std::uint32_t* value :
                     {&s.surfaceOnVideo, &s.rendering3d, &s.expect8BitTexture, &s.onlyEmulation3d,
                      &s.fullScreen, &s.useWheel, &s.forceAllUpdate}) {
                    const auto v = Number<std::uint32_t>(words.Next(), 0, 0xffffffffll);
                    if (!v) return Fail(number, "the settings are seven numbers");
                    *value = *v;
                }
                if (!words.AtEnd()) return Fail(number, "the settings are seven numbers");
                stage_ = Stage::StartFiles;
                return true;
            }
            case Stage::StartFiles:
                // Any number of these lines may come, even none. The first line of another kind
                // ends the stage for good, and a later start-file line is then refused by Body as
                // unknown.
                if (line.starts_with("start-file ")) {
                    words.Next();
                    return FileLine(words, number, session_.startFiles);
                }
                stage_ = Stage::Body;
                // The line that ended the start files is already the first one of the body, so it
                // has to be handled now; the next call gets the line after it.
                return Body(line, number);
            case Stage::Body:
                return Body(line, number);
            case Stage::EndFiles:
                if (words.Next() != "end-file")
                    return Fail(number, "only the files it ended with follow the end line");
                return FileLine(words, number, session_.endFiles);
        }
        return false;
    }

    // Reads the fields after the keyword, which the caller has already taken, and appends to the
    // given list. Names must be unique within that list only, so one file can appear both among
    // the start files and among the end files.
    bool FileLine(Words& words, int number, std::vector<SSessionFile>& files) {
        const auto name = words.Next();
        const auto hash = Hash(words.Next());
        // The upper bound is 2^40 = 1099511627776 bytes; a size of 0, an empty file, is accepted.
        const auto size = Number<std::uint64_t>(words.Next(), 0, 1ll << 40);
        if (!name || !IsSessionFileName(*name) || !hash || !size || !words.AtEnd())
            return Fail(number, "a file line gives a plain file name, its hash (16 hex digits) "
                                "and its size");
        for (const SSessionFile& f : files)
            if (f.name == *name) return Fail(number, "the file " + f.name + " is named twice");
        files.push_back({std::string(*name), *hash, *size});
        return true;
    }

    // Sorts a body line by its first word. Events and checks may be mixed freely as long as their
    // frames do not go back.
    bool Body(std::string_view line, int number) {
        Words words(line);
        const auto what = words.Next();
        if (what == "frame") return EventLine(words, number);
        if (what == "check") {
            SSessionCheck check;
            if (!CheckLine(words, number, check)) return false;
            // Because frames never go back, two checks of one frame are always neighbours in the
            // list, even with events between them, so comparing with the last one is enough.
            if (!session_.checks.empty() && session_.checks.back().frame == check.frame)
                return Fail(number, "a second check of frame " + std::to_string(check.frame));
            session_.checks.push_back(std::move(check));
            return true;
        }
        if (what == "end") {
            if (!CheckLine(words, number, session_.end)) return false;
            session_.ended = true;
            // After the end line no further event or check is accepted, only end files.
            stage_ = Stage::EndFiles;
            return true;
        }
        return Fail(number, "unknown line '" + std::string(what.value_or("")) + "'");
    }

    // Frames never go back: each line's frame is at least the last one's.
    bool InOrder(std::uint32_t frame, int number) {
        // Events, checks and the end line share this one counter. Equal frames are allowed: after
        // "check 40" a "frame 40" passes, while a "frame 39" is refused.
        if (frame < lastFrame_)
            return Fail(number, "frame " + std::to_string(frame) + " comes after frame " +
                                    std::to_string(lastFrame_));
        lastFrame_ = frame;
        return true;
    }

    // Reads the fields that a check line and the end line have in common. The frame is tested
    // against the order first; the hashes and the screen are stored only once all of them are
    // valid.
    bool CheckLine(Words& words, int number, SSessionCheck& check) {
        const auto frame = Frame(words.Next());
        if (!frame) return Fail(number, "a frame is a number from 0 to 2147483647");
        if (!InOrder(*frame, number)) return false;
        check.frame = *frame;
        // Each Next() uses up a word, so these reads must stay in the order of the line. Their
        // results are tested together below because one message covers them all.
        const bool picture = words.Next() == "picture";
        const auto pictureHash = Hash(words.Next());
        const bool world = words.Next() == "world";
        const auto worldHash = Hash(words.Next());
        const bool screen = words.Next() == "screen";
        if (!picture || !pictureHash || !world || !worldHash || !screen ||
            !IsScreenName(words.Rest()))
            return Fail(number, "a check gives its frame, picture and world hashes (16 hex "
                                "digits each) and the screen's name");
        check.picture = *pictureHash;
        check.world = *worldHash;
        // Takes the whole rest, not a word, so that a screen name with spaces stays intact.
        check.screen = std::string(words.Rest());
        return true;
    }

    // Reads "<frame> <input> <values>" after the word "frame". The event is built in a local and
    // appended only when the whole line is valid.
    bool EventLine(Words& words, int number) {
        const auto frame = Frame(words.Next());
        if (!frame) return Fail(number, "a frame is a number from 0 to 2147483647");
        if (!InOrder(*frame, number)) return false;
        SSessionEvent event;
        event.frame = *frame;
        const auto what = words.Next().value_or("");
        // Event takes just the words its input needs; the AtEnd test here refuses surplus ones for
        // all inputs alike, as in "press left 3".
        if (!Event(what, words, event) || !words.AtEnd())
            return Fail(number, "'" + std::string(what) +
                                    "' is not an input, or its values are not an input's");
        if (session_.events.size() >= kMaxSessionBytes / 8)
            return Fail(number, "more input than a session can hold");
        session_.events.push_back(event);
        return true;
    }

    // Fills the event from its name and values, and returns false for an unknown name or a bad
    // value. The kind starts out as Input, so only the window and answer branches set it.
    static bool Event(std::string_view what, Words& words, SSessionEvent& event) {
        platform::ScriptedInput& in = event.input;
        if (what == "key-down" || what == "key-up") {
            const auto key = IndexOf(kKeyNames, words.Next());
            if (!key) return false;
            in.kind = what == "key-down" ? ScriptedInputKind::KeyDown : ScriptedInputKind::KeyUp;
            // Holds only while kKeyNames lists the keys in the order of platform::Key.
            in.key = static_cast<Key>(*key);
            return true;
        }
        if (what == "move") {
            // One pixel beyond the picture on each side stands for a pointer outside it.
            const auto x = Number<int>(words.Next(), -1, platform::kClientWidth);
            const auto y = Number<int>(words.Next(), -1, platform::kClientHeight);
            if (!x || !y) return false;
            in.kind = ScriptedInputKind::MouseMove;
            in.x = *x;
            in.y = *y;
            return true;
        }
        if (what == "press" || what == "release") {
            const auto button = IndexOf(kButtonNames, words.Next());
            if (!button) return false;
            in.kind = what == "press" ? ScriptedInputKind::MouseDown : ScriptedInputKind::MouseUp;
            in.value = static_cast<int>(*button);
            return true;
        }
        if (what == "wheel") {
            // From -100 to 100 steps, the sign giving the direction; 0 is refused, as a wheel
            // event without a step is no input.
            const auto steps = Number<int>(words.Next(), -100, 100);
            if (!steps || *steps == 0) return false;
            in.kind = ScriptedInputKind::Wheel;
            in.value = *steps;
            return true;
        }
        if (what == "pad-attach" || what == "pad-detach") {
            in.kind = what == "pad-attach" ? ScriptedInputKind::ControllerAttach
                                           : ScriptedInputKind::ControllerDetach;
            return true;
        }
        if (what == "pad-axis") {
            // x and y are read in separate statements because each takes the next word; reading
            // them as arguments of one call would leave their order open.
            const auto x = Number<int>(words.Next(), -platform::kControllerRange,
                                       platform::kControllerRange);
            const auto y = Number<int>(words.Next(), -platform::kControllerRange,
                                       platform::kControllerRange);
            if (!x || !y) return false;
            in.kind = ScriptedInputKind::ControllerAxis;
            in.x = *x;
            in.y = *y;
            return true;
        }
        if (what == "pad-press" || what == "pad-release") {
            // Buttons are given by number, 0 to 31, not by name as for the mouse.
            const auto button = Number<int>(words.Next(), 0, 31);
            if (!button) return false;
            in.kind = what == "pad-press" ? ScriptedInputKind::ControllerButtonDown
                                          : ScriptedInputKind::ControllerButtonUp;
            in.value = *button;
            return true;
        }
        if (what == "window") {
            event.kind = SessionEventKind::Window;
            const auto which = words.Next();
            if (which == "close") {
                event.window = {ScriptedEventKind::CloseRequested};
                return true;
            }
            if (which == "quit") {
                event.window = {ScriptedEventKind::Quit};
                return true;
            }
            if (which == "menu") {
                const auto letter = words.Next();
                // Exactly one lowercase letter: "menu f" passes, "menu F" and "menu fx" do not.
                if (!letter || letter->size() != 1 || (*letter)[0] < 'a' || (*letter)[0] > 'z')
                    return false;
                event.window = {ScriptedEventKind::MenuKey, (*letter)[0]};
                return true;
            }
            return false;
        }
        if (what == "answer") {
            const auto word = words.Next();
            // A missing word equals none of the names, so it falls through to the refusal below.
            for (const AnswerName& a : kAnswerNames) {
                if (word == a.name) {
                    event.kind = SessionEventKind::Answer;
                    event.answer = a.answer;
                    return true;
                }
            }
            return false;
        }
        return false;
    }

    // The session and the error text belong to the caller and must outlive the Reader.
    SSession& session_;
    std::string& error_;
    Stage stage_ = Stage::Magic;
    // Starts at 0, so the first line may have any frame in range.
    std::uint32_t lastFrame_ = 0;
};

// --- Writing ------------------------------------------------------------------------------

std::string HashText(std::uint64_t hash) {
    // Sixteen digits and the terminating zero.
    char text[17];
    // Padded with zeros and in lowercase, as Hash requires: 255 becomes "00000000000000ff". The
    // cast matches %llx on platforms where std::uint64_t is not unsigned long long.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The counterpart of CheckLine, shared by check and end lines; the caller puts the keyword in
// front. The screen is written as it is, so it must satisfy IsScreenName for the line to be read
// back.
std::string CheckFields(const SSessionCheck& check) {
    return std::to_string(check.frame) + " picture " + HashText(check.picture) + " world " +
           HashText(check.world) + " screen " + check.screen + "\n";
}

std::string FileFields(const SSessionFile& file) {
    return file.name + " " + HashText(file.hash) + " " + std::to_string(file.size) + "\n";
}

// The counterpart of Reader::Event: each text returned here has to be one that Event accepts.
// Window events and answers return from the first switch; inputs leave it and go on below.
std::string EventWords(const SSessionEvent& event) {
    switch (event.kind) {
        case SessionEventKind::Window:
            switch (event.window.kind) {
                case ScriptedEventKind::CloseRequested:
                    return "window close";
                case ScriptedEventKind::MenuKey:
                    return std::string("window menu ") + event.window.key;
                default:
                    return "window quit";
            }
        case SessionEventKind::Answer:
            for (const AnswerName& a : kAnswerNames)
                if (a.answer == event.answer) return "answer " + std::string(a.name);
            return "answer failed";
        case SessionEventKind::Input:
            break;
    }
    const platform::ScriptedInput& in = event.input;
    const auto key = static_cast<std::size_t>(in.key);
    // The bound keeps the lookup inside the table; a key beyond it gets the first name.
    const std::string keyName(key < kKeyNames.size() ? kKeyNames[key] : kKeyNames[0]);
    // Worked out for every input, though only press and release use it. For a wheel or a pad the
    // value can be any number, so it is reduced to 0 or 1 before it serves as an index.
    const std::string button(kButtonNames[in.value == 1 ? 1 : 0]);
    switch (in.kind) {
        case ScriptedInputKind::KeyDown:
            return "key-down " + keyName;
        case ScriptedInputKind::KeyUp:
            return "key-up " + keyName;
        case ScriptedInputKind::MouseMove:
            return "move " + std::to_string(in.x) + " " + std::to_string(in.y);
        case ScriptedInputKind::MouseDown:
            return "press " + button;
        case ScriptedInputKind::MouseUp:
            return "release " + button;
        case ScriptedInputKind::Wheel:
            return "wheel " + std::to_string(in.value);
        case ScriptedInputKind::ControllerAttach:
            return "pad-attach";
        case ScriptedInputKind::ControllerDetach:
            return "pad-detach";
        case ScriptedInputKind::ControllerAxis:
            return "pad-axis " + std::to_string(in.x) + " " + std::to_string(in.y);
        case ScriptedInputKind::ControllerButtonDown:
            return "pad-press " + std::to_string(in.value);
        case ScriptedInputKind::ControllerButtonUp:
            return "pad-release " + std::to_string(in.value);
    }
    return "pad-detach";
}

}  // namespace

// Makes a fresh Reader for each text, so no stage or frame carries over from an earlier call. On
// success the error text is left as it was.
bool ParseSession(std::string_view text, SSession& session, std::string& error) {
    Reader reader(session, error);
    return reader.Read(text);
}

// Writes the lines in the order of the reader's first stages; a changed order would be refused on
// reading.
std::string FormatSessionHeader(const SSession& session) {
    const SSettings& s = session.settings;
    std::string out = std::string(kMagic) + " " + std::to_string(kSessionVersion) + "\n";
    out += "program " + session.program + "\n";
    out += "seed " + std::to_string(session.seed) + "\n";
    out += "settings";
    // The same order as the list of pointers in the reader's Settings stage.
    for (const std::uint32_t v : {s.surfaceOnVideo, s.rendering3d, s.expect8BitTexture,
                                  s.onlyEmulation3d, s.fullScreen, s.useWheel, s.forceAllUpdate})
        out += " " + std::to_string(v);
    out += "\n";
    for (const SSessionFile& file : session.startFiles)
        out += "start-file " + FileFields(file);
    return out;
}

// For a left press in frame 40 this gives "frame 40 press left" and a line end.
std::string FormatSessionEvent(const SSessionEvent& event) {
    return "frame " + std::to_string(event.frame) + " " + EventWords(event) + "\n";
}

std::string FormatSessionCheck(const SSessionCheck& check) {
    return "check " + CheckFields(check);
}

std::string FormatSessionEnd(const SSessionCheck& end) {
    return "end " + CheckFields(end);
}

std::string FormatSessionEndFile(const SSessionFile& file) {
    return "end-file " + FileFields(file);
}

// Merges two lists that are each in frame order already; it does not sort them, and an unsorted
// list would give a file the reader refuses.
std::string FormatSession(const SSession& session) {
    std::string out = FormatSessionHeader(session);
    std::size_t check = 0;
    for (const SSessionEvent& event : session.events) {
        // Writes the checks that are due before this event, those of its own frame included. With
        // checks at 40 and 97 and events at 40, 42 and 97, the order is check 40, event 40, event
        // 42, check 97, event 97.
        while (check < session.checks.size() && session.checks[check].frame <= event.frame)
            out += FormatSessionCheck(session.checks[check++]);
        out += FormatSessionEvent(event);
    }
    // Checks later than the last event, or all of them when there are no events.
    while (check < session.checks.size())
        out += FormatSessionCheck(session.checks[check++]);
    // End files are written only along with the end line, since the reader accepts them only after
    // it.
    if (session.ended) {
        out += FormatSessionEnd(session.end);
        for (const SSessionFile& file : session.endFiles)
            out += FormatSessionEndFile(file);
    }
    return out;
}

// With no separators and no leading dot, a name can be neither a path nor "..". With no spaces, it
// is always a single word on its line.
bool IsSessionFileName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name[0] == '.') return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// Passing an earlier result as `hash` continues it, so data hashed in pieces gives the same value
// as in one go. With size 0 the starting value comes back and data is not read.
std::uint64_t SessionHash(const void* data, std::size_t size, std::uint64_t hash) {
    // Unsigned bytes matter: a signed 0x80 would be widened with its sign and flip the upper bits
    // of the hash too.
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        // FNV-1a mixes the byte in first and multiplies after; swapping the two steps gives
        // different hashes. The product wraps modulo 2^64, which unsigned arithmetic defines.
        hash *= 0x100000001b3ull;
    }
    return hash;
}

}  // namespace nv7
