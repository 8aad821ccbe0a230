#include "ui/shell/session.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "core/game_state.h"
#include "core/random.h"
#include "core/settings.h"
#include "edition/edition.h"
#include "platform/audio/audio.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/file_kind.h"
#include "platform/folders.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/text_codec.h"
#include "platform/window.h"
#include "ui/display/display_manager.h"
#include "ui/shell/main_window.h"
#include "ui/shell/random_input.h"
#include "ui/shell/session_file.h"
#include "ui/views/view.h"
#include "world/save/save_game.h"

namespace nv7 {
namespace {

namespace fs = std::filesystem;
using platform::ScriptedEventKind;
using platform::ScriptedInputKind;

// Where the fake clock of a session starts: a time of day like any other, not 0, which some
// timers read as "never".
constexpr std::uint32_t kClockStart = 1000000;
// A session whose program never ended (it crashed or was killed while recording) replays this
// many frames past its last input, so that whatever that input set off happens again, and stops.
constexpr std::uint32_t kUnfinishedFrames = 300;
// The most views the random player aims at.
constexpr std::size_t kMaxTargets = 200;

enum class Mode { None, Record, Replay };

// --- What the program shows and holds -------------------------------------------------------

std::string ClassName(const CView& view) {
    const char* mangled = typeid(view).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    if (name.starts_with("nv7::")) name.erase(0, 5);
    return name;
}

constexpr std::array<const char*, 6> kStateNames{"title",     "playing",        "loading",
                                                 "game over", "story complete", "quitting"};

// The screen in front: the game's state and the classes of the newest top-level views shown,
// newest first.
std::string ScreenName() {
    const auto state = static_cast<std::size_t>(GetGameState());
    std::string name = std::string(state < kStateNames.size() ? kStateNames[state] : "?") + ":";
    int count = 0;
    for (CView* v = ViewManager().HeadChild(); v != nullptr && count < 3; v = v->NextSibling()) {
        if (!v->IsShown()) continue;
        name += count == 0 ? " " : " < ";
        name += ClassName(*v);
        ++count;
    }
    if (count == 0) name += " no view";
    if (name.size() > kMaxScreenName) name.resize(kMaxScreenName);
    return name;
}

std::uint64_t PictureHash(const platform::CapturedFrame& frame) {
    const std::array<int, 2> size{frame.width, frame.height};
    const std::uint64_t h = SessionHash(size.data(), sizeof size);
    return SessionHash(frame.pixels.data(), frame.pixels.size() * sizeof(std::uint16_t), h);
}

std::uint64_t WorldHash() {
    const std::vector<std::uint8_t> bytes = SaveWorldToBytes(SSaveSummary{}, false);
    return SessionHash(bytes.data(), bytes.size());
}

SSessionCheck MakeCheck(std::uint32_t frame) {
    return {frame, PictureHash(platform::LastPresentedFrame()), WorldHash(), ScreenName()};
}

// The files of the user's data folder that a session names (the save slots, the system data,
// the route cache).
std::vector<SSessionFile> UserFiles() {
    std::vector<SSessionFile> files;
    const fs::path& folder = platform::UserDataFolder();
    for (const std::string& name : platform::FilesInFolder(folder)) {
        if (!IsSessionFileName(name)) continue;
        std::string bytes;
        if (!platform::ReadWholeFile(folder / name, bytes)) continue;
        files.push_back({name, SessionHash(bytes.data(), bytes.size()), bytes.size()});
    }
    return files;
}

// A 5-6-5 frame as a PNG: 8-bit RGB in stored (uncompressed) deflate blocks, which needs no
// compressor and is read by every viewer.
std::vector<std::uint8_t> EncodePng(const platform::CapturedFrame& frame) {
    std::array<std::uint32_t, 256> crcTable{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        crcTable[n] = c;
    }
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    auto put32 = [](std::vector<std::uint8_t>& v, std::uint32_t x) {
        for (int shift = 24; shift >= 0; shift -= 8)
            v.push_back(static_cast<std::uint8_t>(x >> shift));
    };
    auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        put32(out, static_cast<std::uint32_t>(data.size()));
        const std::size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        std::uint32_t crc = 0xffffffffu;
        for (std::size_t i = start; i < out.size(); ++i)
            crc = crcTable[(crc ^ out[i]) & 0xff] ^ (crc >> 8);
        put32(out, crc ^ 0xffffffffu);
    };
    const int w = std::max(frame.width, 0);
    const int h = frame.pixels.size() == static_cast<std::size_t>(w) * std::max(frame.height, 0)
                      ? std::max(frame.height, 0)
                      : 0;
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(w));
    put32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 2, 0, 0, 0});
    chunk("IHDR", header);
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(h) * (static_cast<std::size_t>(w) * 3 + 1));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p =
                frame.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                             static_cast<std::size_t>(x)];
            const std::uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
            raw.push_back(static_cast<std::uint8_t>((r << 3) | (r >> 2)));
            raw.push_back(static_cast<std::uint8_t>((g << 2) | (g >> 4)));
            raw.push_back(static_cast<std::uint8_t>((b << 3) | (b >> 2)));
        }
    }
    std::vector<std::uint8_t> z{0x78, 0x01};
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, (b << 16) | a);
    chunk("IDAT", z);
    chunk("IEND", {});
    return out;
}

// What a replay writes into its output folder besides user-data/.
constexpr std::string_view kResultName = "result.txt";
constexpr std::string_view kMetSessionName = "session";
constexpr std::string_view kLastPictureName = "last-picture.png";
constexpr std::string_view kFirstDifferenceName = "first-difference.png";
std::string FramePictureName(std::uint32_t frame) {
    return "frame-" + std::to_string(frame) + ".png";
}

bool IsReplayOutputName(std::string_view name) {
    if (name == kResultName || name == kMetSessionName || name == kLastPictureName ||
        name == kFirstDifferenceName)
        return true;
    constexpr std::string_view kFrame = "frame-", kPng = ".png";
    if (!name.starts_with(kFrame) || !name.ends_with(kPng)) return false;
    const std::string_view digits =
        name.substr(kFrame.size(), name.size() - kFrame.size() - kPng.size());
    return !digits.empty() &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether `path` is `folder` or lies below it, however either is spelt (a link, "..", a trailing
// slash, another letter case where the file system ignores it): the files themselves compared.
bool LiesIn(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    fs::path at = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) return false;
    for (;;) {
        if (fs::equivalent(at, folder, ec)) return true;
        if (!at.has_relative_path()) return false;
        at = at.parent_path();
    }
}

// The mark a replay leaves in its output folder before it writes anything else there: what bears
// an output's name beside it is a replay's, and the next replay into the folder clears it. A
// replay stopped at any point after it began writing leaves the folder marked.
constexpr std::string_view kOutputMarkName = ".nv7-replay-output";
constexpr std::string_view kOutputMarkText =
    "A replay writes here: the next one clears what a replay wrote (result.txt, session,\n"
    "last-picture.png, first-difference.png, the frame-N.png pictures and user-data/).\n";
constexpr std::string_view kUserDataName = "user-data";

bool MarkedAsReplayOutput(const fs::path& out) {
    std::error_code ec;
    return fs::symlink_status(out / kOutputMarkName, ec).type() == fs::file_type::regular;
}

// The entries of `out` that bear the name of a replay's output (user-data/ too), of whatever
// kind, into `found`; the session replayed is none of them (refreshing it in its own folder is
// what it was given for). Empty when the folder was read or does not exist, else why not.
std::string OutputsOfNoReplay(const fs::path& out, const std::string& replay,
                              std::vector<fs::path>& found) {
    std::error_code ec;
    fs::directory_iterator it(out, ec);
    if (ec == std::errc::no_such_file_or_directory) return {};
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name != kUserDataName && !IsReplayOutputName(name)) continue;
        std::error_code same;
        if (name == kMetSessionName && fs::equivalent(replay, it->path(), same)) continue;
        found.push_back(it->path());
    }
    if (ec) return ec.message();
    std::sort(found.begin(), found.end());
    return {};
}

// A file the user data folder of a replay starts with, read whole from --saves.
struct SSavesFile {
    std::string name;
    std::string bytes;
};

// Reads every file of the --saves folder, so that the run's start is checked and nothing of the
// output folder is touched before it (a file of them may be a link into it). Empty when all were
// read, else why the folder cannot give them.
std::string ReadSavesFolder(const fs::path& folder, std::vector<SSavesFile>& saves) {
    const std::string named = "its saves folder " + folder.string();
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (status.type() == fs::file_type::not_found) return named + " does not exist";
    if (ec) return named + " cannot be read: " + ec.message();
    if (!fs::is_directory(status)) {
        const std::string kind = platform::NotAFileKind(folder);
        return named + " is " + (kind.empty() ? std::string("a file") : kind) + ", not a folder";
    }
    std::vector<std::string> names;
    fs::directory_iterator it(folder, ec);
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    if (ec) return named + " cannot be read: " + ec.message();
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const fs::path from = folder / name;
        if (!IsSessionFileName(name))
            return "the file " + from.string() +
                   " cannot be copied: a session names only files of letters, digits, '.', '_' "
                   "and '-' that do not begin with '.'";
        if (const std::string kind = platform::NotAFileKind(from); !kind.empty())
            return from.string() + " is " + kind +
                   ", not a file the user data folder can start with";
        saves.push_back({name, {}});
        int reason = 0;
        if (!platform::ReadWholeFile(from, saves.back().bytes, &reason))
            return "the file " + from.string() + " cannot be read: " +
                   (reason != 0 ? platform::DescribeError(reason)
                                : std::string("it changed while it was read"));
    }
    return {};
}

std::string HashText(std::uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

bool IsPress(const SSessionEvent& e) {
    if (e.kind == SessionEventKind::Window) return true;
    if (e.kind != SessionEventKind::Input) return false;
    switch (e.input.kind) {
        case ScriptedInputKind::KeyDown:
        case ScriptedInputKind::MouseDown:
        case ScriptedInputKind::ControllerButtonDown:
        case ScriptedInputKind::Wheel:
            return true;
        default:
            return false;
    }
}

// Ends the run as the system's quit would: every loop of the program ends.
void StopProgram() {
    SetGameState(GameState::Quit);
    MainWindow().MarkClosed();
}

// The screen rectangles of the shown views the random player aims at: those in front, down to
// the first modal one (which keeps the pointer from what lies behind it).
void CollectTargets(CView& parent, std::vector<SRect>& out) {
    for (CView* v = parent.HeadChild(); v != nullptr && out.size() < kMaxTargets;
         v = v->NextSibling()) {
        if (!v->IsShown()) continue;
        if (auto* rect = dynamic_cast<CRectView*>(v)) {
            const SRect r = rect->GetScreenRect();
            if (r.right > r.left && r.bottom > r.top) out.push_back(r);
        }
        CollectTargets(*v, out);
        if (&parent == &ViewManager() && v->IsModal()) break;
    }
}

// --- The session run ------------------------------------------------------------------------

class CSessionRun final : public platform::MessageBoxTap {
public:
    bool Begin(const SSessionOptions& options);
    void Settle();
    int End(int status);
    void OnFrame();
    bool FilterWindowEvent(const platform::ScriptedEvent& event);
    std::optional<platform::MessageBoxAnswer> Answer(const platform::ShownMessageBox& box) override;
    void Answered(const platform::ShownMessageBox& box, platform::MessageBoxAnswer answer) override;

    Mode mode = Mode::None;

private:
    void StartPlatform(bool paced);
    bool BeginRecord(const SSessionOptions& options);
    bool BeginReplay(const SSessionOptions& options);
    void Write(const std::string& line);
    void TakeHeader();
    void StartFile();
    void Apply(const SSessionEvent& event);
    void RecordFrame();
    void ReplayFrame();
    void Compare(const SSessionCheck& expected, const SSessionCheck& met);
    void Lose(std::uint32_t frame, const std::string& why);
    int EndReplay(int status);
    bool WriteOutput(const std::string& name, const void* data, std::size_t size);
    bool WritePicture(const std::string& name);
    void Note(std::optional<std::string>& first, std::uint32_t frame, const std::string& screen,
              const std::string& what);

    std::string program_;
    std::uint32_t frame_ = 0;
    SSession session_;
    // Recording
    std::string recordPath_;
    platform::File file_;
    bool headerTaken_ = false;  // the header leads pending_
    bool fileStarted_ = false;  // the program played: the recording goes to its file
    bool writeFailed_ = false;
    std::string pending_;  // what was recorded before the file was started
    std::optional<CRandomInput> random_;
    std::uint32_t frameLimit_ = 0;
    std::vector<platform::ScriptedEvent> heldWindow_;
    std::vector<platform::ScriptedInput> carried_;  // captured input held for the next frame
    // Replaying
    fs::path out_;
    bool pictures_ = false;
    std::vector<SSessionEvent> frameEvents_;  // input and window events, in order
    std::vector<SSessionEvent> answers_;
    std::size_t nextEvent_ = 0;
    std::size_t nextAnswer_ = 0;
    std::size_t nextCheck_ = 0;
    std::uint32_t lastInputFrame_ = 0;
    std::vector<SSessionCheck> metChecks_;
    std::optional<std::string> lost_;
    std::optional<std::string> pictureDiffers_;
    std::optional<std::string> worldDiffers_;
    std::optional<std::string> endDiffers_;
    bool outputFailed_ = false;          // an output could not be written
    bool framePicturesStopped_ = false;  // --pictures: one failed, the rest are not tried
};

CSessionRun& Run() {
    static CSessionRun run;
    return run;
}

void OnFrameHook() {
    Run().OnFrame();
}

bool OnWindowEvent(const platform::ScriptedEvent& event) {
    return Run().FilterWindowEvent(event);
}

void CSessionRun::StartPlatform(bool paced) {
    platform::UseFakeClock(kClockStart);
    if (paced) platform::PaceFakeClock();
    platform::UseHeadlessAudio();
    platform::UseHeadlessInput();
    platform::KeepPresentedFrames(true);
    platform::SetWindowEventFilter(&OnWindowEvent);
    platform::SetMessageBoxTap(this);
    GetDisplay().SetFrameHook(&OnFrameHook);
}

bool CSessionRun::Begin(const SSessionOptions& options) {
    program_ = std::string(edition::kProgramName);
    if (!options.replay.empty()) return BeginReplay(options);
    if (!options.record.empty() || options.randomInput) return BeginRecord(options);
    return true;
}

bool CSessionRun::BeginRecord(const SSessionOptions& options) {
    recordPath_ = options.record;
    frameLimit_ = options.frames;
    // The file is written once the program plays (StartFile): a start that ends before leaves
    // it as it was. Whether it can be written is known now, by making its temporary and
    // throwing it away.
    if (!recordPath_.empty()) {
        if (const std::string kind = platform::NotAFileKind(recordPath_); !kind.empty()) {
            std::fprintf(stderr, "%s: cannot record into %s: it is %s, not a file\n",
                         program_.c_str(), recordPath_.c_str(), kind.c_str());
            return false;
        }
        platform::File probe;
        if (!probe.Open(recordPath_, platform::File::Mode::Replace)) {
            std::fprintf(stderr, "%s: cannot write the session %s: %s\n", program_.c_str(),
                         recordPath_.c_str(), platform::DescribeError(probe.Error()).c_str());
            return false;
        }
    }
    std::uint32_t seed = static_cast<std::uint32_t>(platform::WallClockSeconds());
    if (options.randomInput) {
        random_.emplace(options.randomSeed);
        seed = options.randomSeed * 2654435761u + 1;
    } else if (!platform::StartInputCapture()) {
        std::fprintf(stderr, "%s: the input cannot be recorded\n", program_.c_str());
        return false;
    }
    mode = Mode::Record;
    session_.program = program_;
    session_.seed = seed;
    session_.startFiles = UserFiles();
    SetRandomState(seed);
    // A player recording plays at the wall clock's pace; the random player as fast as it can.
    StartPlatform(!options.randomInput);
    return true;
}

bool CSessionRun::BeginReplay(const SSessionOptions& options) {
    auto refuse = [&](const std::string& why) {
        std::fprintf(stderr, "%s: the session %s is refused: %s\n", program_.c_str(),
                     options.replay.c_str(), why.c_str());
        return false;
    };
    if (const std::string kind = platform::NotAFileKind(options.replay); !kind.empty())
        return refuse("it is " + kind + ", not a file");
    platform::File file;
    if (!file.Open(options.replay, platform::File::Mode::Read)) return refuse("it cannot be read");
    if (file.Size() < 0 || static_cast<std::uint64_t>(file.Size()) > kMaxSessionBytes)
        return refuse("it is larger than a session can be");
    file.Close();
    std::string text;
    if (!platform::ReadWholeFile(options.replay, text)) return refuse("it cannot be read");
    std::string error;
    if (!ParseSession(text, session_, error)) return refuse(error);
    if (session_.program != program_)
        return refuse("it was recorded with " + session_.program + ", not " + program_);

    out_ = options.out.empty() ? fs::path(options.replay + ".out") : fs::path(options.out);
    pictures_ = options.pictures;
    const fs::path userData = out_ / kUserDataName;
    // Nothing is cleared before every reason to refuse is known: the clearing touches only what
    // a replay wrote, never through a link, and never the run's own inputs.
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(userData, ec)))
        return refuse("its output folder " + userData.string() +
                      " is a symbolic link, and a replay empties only a folder of its own; "
                      "remove the link or give another --out");
    // The saves are copied into user-data/ after it is emptied, and the run writes its own
    // there: a folder inside it would be neither whole nor the saves the run started from.
    if (!options.saves.empty() && LiesIn(options.saves, userData))
        return refuse("its saves folder " + options.saves + " is or lies in " + userData.string() +
                      ", which the replay empties and writes its own saves into; copy the saves "
                      "elsewhere first");
    if (LiesIn(options.replay, userData))
        return refuse("it lies in " + userData.string() + ", which the replay empties");
    // The saves are read whole before anything is cleared (a file of them may be a link into
    // user-data/), and the run must start from the files the recording started from.
    std::vector<SSavesFile> saves;
    if (!options.saves.empty()) {
        if (const std::string why = ReadSavesFolder(options.saves, saves); !why.empty())
            return refuse(why);
    }
    std::vector<SSessionFile> files;
    for (const SSavesFile& f : saves)
        files.push_back({f.name, SessionHash(f.bytes.data(), f.bytes.size()), f.bytes.size()});
    for (const SSessionFile& wanted : session_.startFiles) {
        bool found = false;
        for (const SSessionFile& f : files)
            found = found || f == wanted;
        if (!found)
            return refuse("it starts with " + wanted.name + " (hash " + HashText(wanted.hash) +
                          ") in the user data folder; give a folder holding it with --saves");
    }
    for (const SSessionFile& f : files) {
        bool wanted = false;
        for (const SSessionFile& s : session_.startFiles)
            wanted = wanted || s.name == f.name;
        if (!wanted) return refuse("it starts without " + f.name + ", which --saves gives");
    }
    // The folder must be one a replay marked as its own before it clears anything there; one
    // that does not exist yet, or holds nothing of an output's name, becomes one.
    const fs::file_status outStatus = fs::status(out_, ec);
    if (outStatus.type() != fs::file_type::not_found && !fs::is_directory(outStatus)) {
        const std::string kind = platform::NotAFileKind(out_);
        return refuse("its output folder " + out_.string() + " is " +
                      (kind.empty() ? std::string("a file") : kind) + ", not a folder");
    }
    const bool marked = MarkedAsReplayOutput(out_);
    if (!marked) {
        std::vector<fs::path> inTheWay;
        if (const std::string why = OutputsOfNoReplay(out_, options.replay, inTheWay); !why.empty())
            return refuse("its output folder " + out_.string() + " cannot be read: " + why);
        if (!inTheWay.empty()) {
            std::string why = "its output folder " + out_.string() + " holds ";
            for (std::size_t i = 0; i < inTheWay.size(); ++i)
                why += (i == 0 ? "" : ", ") + inTheWay[i].string();
            why += ", which no replay wrote (a replay marks a folder it writes into with ";
            why += kOutputMarkName;
            return refuse(why + "); move them elsewhere or give another --out");
        }
    }
    // What an earlier replay into the folder wrote goes, so that nothing of another run stands
    // beside this one's results; so do the temporaries of a replay stopped while it wrote a file
    // (the user data folder is made empty below). Every other file stays, and so does a link of
    // such a name (the replay never makes one). The session replayed may be the folder's own
    // `session` (an earlier run's, replayed again): it was read above and stays until this run
    // writes the session it met over it.
    std::vector<std::string> earlier;
    std::vector<std::string> written;
    for (const std::string& name : platform::FilesInFolder(out_)) {
        const std::optional<std::string_view> target = platform::TemporaryTarget(name);
        const bool output = IsReplayOutputName(name);
        if (!output && !(target && IsReplayOutputName(*target))) continue;
        if (fs::symlink_status(out_ / name, ec).type() != fs::file_type::regular) continue;
        if (fs::equivalent(options.replay, out_ / name, ec)) {
            if (name == kMetSessionName) continue;
            return refuse("it is " + (out_ / name).string() +
                          ", which a replay into that folder writes and this one removes");
        }
        if (output) {
            earlier.push_back(name);
        } else {
            written.emplace_back(*target);
        }
    }
    // The mark goes first: a replay stopped after it leaves a folder the next one takes.
    if (!marked) {
        fs::create_directories(out_, ec);
        int reason = ec.value();
        if (ec || !platform::WriteWholeFile(out_ / kOutputMarkName, kOutputMarkText.data(),
                                            kOutputMarkText.size(), &reason))
            return refuse("its output folder " + out_.string() +
                          " cannot be made: " + platform::DescribeError(reason));
    }
    for (const std::string& name : earlier) {
        std::error_code removal;
        if (!fs::remove(out_ / name, removal) && removal)
            return refuse("the output " + (out_ / name).string() +
                          " of an earlier replay cannot be removed: " + removal.message());
    }
    platform::RemoveReplaceLeftovers(out_, written);
    std::string why;
    if (!platform::MakeEmptyFolder(userData, &why))
        return refuse("its output folder " + userData.string() + " cannot be made: " + why);
    for (const SSavesFile& f : saves) {
        const fs::path to = userData / f.name;
        if (int reason = 0; !platform::WriteWholeFile(to, f.bytes.data(), f.bytes.size(), &reason))
            return refuse("the file " + (fs::path(options.saves) / f.name).string() +
                          " cannot be copied to " + to.string() + ": " +
                          platform::DescribeError(reason));
    }
    platform::SetUserDataFolder(userData);

    for (const SSessionEvent& e : session_.events) {
        (e.kind == SessionEventKind::Answer ? answers_ : frameEvents_).push_back(e);
        if (e.kind != SessionEventKind::Answer) lastInputFrame_ = e.frame;
    }
    mode = Mode::Replay;
    SetRandomState(session_.seed);
    if (!options.watch) platform::UseDummyVideoDriver();
    StartPlatform(options.watch);
    return true;
}

void CSessionRun::Settle() {
    if (mode == Mode::Replay) {
        Settings() = session_.settings;
        // What the session had before its first frame (a controller plugged in) is there as the
        // input starts.
        while (nextEvent_ < frameEvents_.size() && frameEvents_[nextEvent_].frame == 0)
            Apply(frameEvents_[nextEvent_++]);
        return;
    }
    if (mode != Mode::Record) return;
    session_.settings = Settings();
    TakeHeader();
    std::vector<SSessionEvent> start;
    if (random_) {
        start = random_->Start();
    } else {
        for (const platform::ScriptedInput& in : platform::TakeCapturedInput()) {
            SSessionEvent e;
            e.input = in;
            start.push_back(e);
        }
    }
    for (const SSessionEvent& e : start) {
        Write(FormatSessionEvent(e));
        Apply(e);
    }
}

// The header goes before what was recorded until the settings were known (answers to the
// start's message boxes).
void CSessionRun::TakeHeader() {
    if (headerTaken_) return;
    headerTaken_ = true;
    pending_ = FormatSessionHeader(session_) + pending_;
}

// At the first frame, when the program plays: the file is replaced by what was recorded so far,
// and every line after goes to it as it comes.
void CSessionRun::StartFile() {
    if (fileStarted_) return;
    TakeHeader();
    fileStarted_ = true;
    const std::string text = std::move(pending_);
    pending_.clear();
    if (recordPath_.empty()) return;
    int error = 0;
    bool written = platform::WriteWholeFile(recordPath_, text.data(), text.size(), &error);
    if (written && !file_.Open(recordPath_, platform::File::Mode::ReadWrite)) {
        written = false;
        error = file_.Error();
    } else if (written && file_.Seek(file_.Size()) < 0) {
        written = false;
        error = errno;
    }
    if (!written) {
        writeFailed_ = true;
        std::fprintf(stderr, "%s: cannot write the session %s: %s\n", program_.c_str(),
                     recordPath_.c_str(), platform::DescribeError(error).c_str());
    }
}

// Each line goes to the file at once, so that a crash leaves every input before it recorded.
void CSessionRun::Write(const std::string& line) {
    if (!fileStarted_) {
        pending_ += line;
        return;
    }
    if (writeFailed_ || !file_.IsOpen()) return;
    if (!file_.Write(line.data(), line.size())) {
        writeFailed_ = true;
        std::fprintf(stderr, "%s: writing the session %s failed (%s); the recording stops\n",
                     program_.c_str(), recordPath_.c_str(),
                     platform::DescribeError(file_.Error()).c_str());
    }
}

void CSessionRun::Apply(const SSessionEvent& event) {
    if (event.kind == SessionEventKind::Input) {
        platform::ScriptedInput in = event.input;
        in.time = platform::TickCount();
        platform::ScriptInput(in);
    } else if (event.kind == SessionEventKind::Window) {
        platform::QueueWindowEvent(event.window);
    }
}

void CSessionRun::OnFrame() {
    ++frame_;
    if (mode == Mode::Record) {
        StartFile();
        RecordFrame();
    }
    if (mode == Mode::Replay) ReplayFrame();
}

void CSessionRun::RecordFrame() {
    std::vector<SSessionEvent> events;
    for (const platform::ScriptedEvent& w : heldWindow_) {
        SSessionEvent e;
        e.frame = frame_;
        e.kind = SessionEventKind::Window;
        e.window = w;
        events.push_back(e);
    }
    heldWindow_.clear();
    if (frame_ == frameLimit_) {
        // Told to quit as the system would, at a frame of its own, so that the same run ends
        // the same way again.
        SSessionEvent e;
        e.frame = frame_;
        e.kind = SessionEventKind::Window;
        e.window = {ScriptedEventKind::Quit};
        events.push_back(e);
    }
    if (random_) {
        std::vector<SRect> targets;
        CollectTargets(ViewManager(), targets);
        for (const SSessionEvent& e : random_->Frame(frame_, targets))
            events.push_back(e);
    } else {
        std::vector<platform::ScriptedInput> captured = std::move(carried_);
        carried_.clear();
        for (const platform::ScriptedInput& in : platform::TakeCapturedInput())
            captured.push_back(in);
        // A click shorter than a frame (a tool's, a touchpad's tap) would reach the game as a
        // button pressed and let go before it looked: the release and what follows it wait for
        // the next frame, so that the run recorded sees the click as the player meant it.
        std::array<bool, 2> pressed{};
        for (std::size_t i = 0; i < captured.size(); ++i) {
            const platform::ScriptedInput& in = captured[i];
            const bool button = in.value == 0 || in.value == 1;
            if (in.kind == ScriptedInputKind::MouseDown && button) {
                pressed[static_cast<std::size_t>(in.value)] = true;
            } else if (in.kind == ScriptedInputKind::MouseUp && button &&
                       pressed[static_cast<std::size_t>(in.value)]) {
                carried_.assign(captured.begin() + static_cast<std::ptrdiff_t>(i), captured.end());
                captured.resize(i);
                break;
            }
        }
        for (const platform::ScriptedInput& in : captured) {
            SSessionEvent e;
            e.frame = frame_;
            e.input = in;
            events.push_back(e);
        }
    }
    bool press = false;
    for (const SSessionEvent& e : events)
        press = press || IsPress(e);
    // The soak's random player presses something nearly every frame; its sessions keep checks
    // for the frames a person would press in (a tenth of them), which is all a replay of a
    // failure needs.
    if (press && !recordPath_.empty() && (!random_ || frame_ % 10 == 0))
        Write(FormatSessionCheck(MakeCheck(frame_)));
    for (const SSessionEvent& e : events) {
        Write(FormatSessionEvent(e));
        Apply(e);
    }
}

// Every output of a replay is checked: one that cannot be written is named on standard error
// with the reason, and the replay ends with a status of its own.
bool CSessionRun::WriteOutput(const std::string& name, const void* data, std::size_t size) {
    const fs::path path = out_ / name;
    int error = 0;
    if (platform::WriteWholeFile(path, data, size, &error)) return true;
    outputFailed_ = true;
    std::fprintf(stderr, "%s: replay: cannot write %s: %s\n", program_.c_str(), path.c_str(),
                 platform::DescribeError(error).c_str());
    return false;
}

// The picture last presented, as a PNG.
bool CSessionRun::WritePicture(const std::string& name) {
    const std::vector<std::uint8_t> png = EncodePng(platform::LastPresentedFrame());
    return WriteOutput(name, png.data(), png.size());
}

void CSessionRun::Note(std::optional<std::string>& first, std::uint32_t frame,
                       const std::string& screen, const std::string& what) {
    if (first) return;
    first = "frame " + std::to_string(frame) + " (screen " + screen + "): " + what;
    std::fprintf(stderr, "%s: replay: %s\n", program_.c_str(), first->c_str());
}

void CSessionRun::Lose(std::uint32_t frame, const std::string& why) {
    if (lost_) return;
    lost_ = "frame " + std::to_string(frame) + " (screen " + ScreenName() + "): " + why;
    std::fprintf(stderr, "%s: replay: the session no longer fits the program: %s\n",
                 program_.c_str(), lost_->c_str());
    WritePicture(FramePictureName(frame));
    StopProgram();
}

void CSessionRun::Compare(const SSessionCheck& expected, const SSessionCheck& met) {
    if (expected.screen != met.screen) {
        Lose(met.frame, "the recording met the screen " + expected.screen + " here");
        return;
    }
    if (expected.picture != met.picture && !pictureDiffers_) {
        Note(pictureDiffers_, met.frame, met.screen,
             "the picture differs from the recording's (" + HashText(expected.picture) + ", now " +
                 HashText(met.picture) + ")");
        WritePicture(std::string(kFirstDifferenceName));
    }
    if (expected.world != met.world)
        Note(worldDiffers_, met.frame, met.screen,
             "the world differs from the recording's (" + HashText(expected.world) + ", now " +
                 HashText(met.world) + ")");
}

void CSessionRun::ReplayFrame() {
    if (lost_) {
        // The program goes on only where it was lost before it could stop: a box at its start
        // that it plays on after, then its title, which starts the game's state afresh. It is
        // stopped again at each frame until it ends.
        StopProgram();
        return;
    }
    if (nextAnswer_ < answers_.size() && answers_[nextAnswer_].frame < frame_) {
        Lose(answers_[nextAnswer_].frame,
             "the recording answered a message box here, which the program did not show");
        return;
    }
    std::size_t last = nextEvent_;
    bool press = false;
    for (; last < frameEvents_.size() && frameEvents_[last].frame == frame_; ++last)
        press = press || IsPress(frameEvents_[last]);
    const bool expected =
        nextCheck_ < session_.checks.size() && session_.checks[nextCheck_].frame == frame_;
    // Checked where the recording checked, and noted wherever something is pressed, so that a
    // session written by hand gets its checks from its first replay.
    if (expected || press) {
        const SSessionCheck met = MakeCheck(frame_);
        metChecks_.push_back(met);
        if (expected) Compare(session_.checks[nextCheck_++], met);
        if (lost_) return;
    }
    // For whoever writes or mends a session: what the program showed as each input came, and
    // every two seconds between.
    if (pictures_ && !framePicturesStopped_ && (press || frame_ % 60 == 0) &&
        !WritePicture(FramePictureName(frame_))) {
        framePicturesStopped_ = true;
        std::fprintf(stderr, "%s: replay: no further frame pictures are written\n",
                     program_.c_str());
    }
    while (nextEvent_ < last)
        Apply(frameEvents_[nextEvent_++]);
    if (session_.ended && frame_ > session_.end.frame) {
        Lose(frame_, "the recording's program ended in frame " +
                         std::to_string(session_.end.frame) + "; this one goes on");
    } else if (!session_.ended && nextEvent_ == frameEvents_.size() &&
               frame_ > lastInputFrame_ + kUnfinishedFrames) {
        Lose(frame_,
             "the recording has no end (its program crashed or was killed); its last "
             "input, in frame " +
                 std::to_string(lastInputFrame_) + ", did not end this one");
    }
}

bool CSessionRun::FilterWindowEvent(const platform::ScriptedEvent& event) {
    switch (event.kind) {
        case ScriptedEventKind::Quit:
            // Stopping a replay ends it at once; a recording notes the end where it comes.
            if (mode == Mode::Replay) return true;
            heldWindow_.push_back(event);
            return false;
        case ScriptedEventKind::CloseRequested:
        case ScriptedEventKind::MenuKey:
            if (mode == Mode::Record && !random_) heldWindow_.push_back(event);
            return false;
        default:
            // Focus, painting, moves and the switch keys are the desktop's, not the player's: a
            // session runs as if the window always had the focus.
            return false;
    }
}

std::optional<platform::MessageBoxAnswer> CSessionRun::Answer(
    const platform::ShownMessageBox& box) {
    if (mode == Mode::Record && random_) {
        const platform::MessageBoxAnswer answer = random_->Answer(box.buttons);
        Answered(box, answer);
        return answer;
    }
    if (mode != Mode::Replay) return std::nullopt;
    if (!lost_ && nextAnswer_ < answers_.size() && answers_[nextAnswer_].frame == frame_)
        return answers_[nextAnswer_++].answer;
    Lose(frame_, "the program asks \"" + platform::Big5ToUtf8(box.text) +
                     "\", which the recording does not answer here");
    return box.buttons == platform::MessageBoxButtons::Ok ? platform::MessageBoxAnswer::Ok
                                                          : platform::MessageBoxAnswer::No;
}

void CSessionRun::Answered(const platform::ShownMessageBox&, platform::MessageBoxAnswer answer) {
    if (mode != Mode::Record) return;
    SSessionEvent e;
    e.frame = frame_;
    e.kind = SessionEventKind::Answer;
    e.answer = answer;
    Write(FormatSessionEvent(e));
}

int CSessionRun::End(int status) {
    if (mode == Mode::None) return status;
    GetDisplay().SetFrameHook(nullptr);
    platform::SetWindowEventFilter(nullptr);
    platform::SetMessageBoxTap(nullptr);
    if (mode == Mode::Replay) return EndReplay(status);
    if (!random_) platform::StopInputCapture();
    if (!fileStarted_) {
        // The program ended before its first frame (a start it refused, the settings program
        // run in its place): it played nothing, and the file stays as it was.
        if (!recordPath_.empty())
            std::fprintf(stderr, "%s: nothing was recorded into %s: %s ended before it played\n",
                         program_.c_str(), recordPath_.c_str(), program_.c_str());
        return status;
    }
    Write(FormatSessionEnd(MakeCheck(frame_)));
    for (const SSessionFile& f : UserFiles())
        Write(FormatSessionEndFile(f));
    file_.Close();
    if (!recordPath_.empty() && !writeFailed_)
        std::printf("%s: recorded %u frames into %s\n", program_.c_str(), frame_,
                    recordPath_.c_str());
    return status;
}

int CSessionRun::EndReplay(int status) {
    const SSessionCheck end = MakeCheck(frame_);
    const std::vector<SSessionFile> files = UserFiles();
    if (!lost_) {
        const bool inputLeft = nextEvent_ < frameEvents_.size() || nextAnswer_ < answers_.size();
        if (inputLeft || (session_.ended && frame_ < session_.end.frame)) {
            Lose(frame_, session_.ended ? "the program ended before the recording's end in frame " +
                                              std::to_string(session_.end.frame)
                                        : std::string("the program ended before the recording's "
                                                      "last input"));
        } else if (!session_.ended) {
            // A recording cut short whose input now ends the program (say, with a quit added to
            // a crashed run's session): its end is what this run met.
            Note(endDiffers_, frame_, end.screen,
                 "the recording has no end; this program ended here");
        } else {
            Compare(session_.end, end);
            if (!lost_ && files != session_.endFiles)
                Note(endDiffers_, frame_, end.screen,
                     "the files of the user data folder differ from the recording's");
        }
    }
    WritePicture(std::string(kLastPictureName));
    std::string result = "frames " + std::to_string(frame_) + "\npicture " + HashText(end.picture) +
                         "\nworld " + HashText(end.world) + "\nscreen " + end.screen + "\n";
    for (const SSessionFile& f : files)
        result += "file " + f.name + " " + HashText(f.hash) + " " + std::to_string(f.size) + "\n";
    if (lost_) result += "lost " + *lost_ + "\n";
    if (pictureDiffers_) result += "picture-differs " + *pictureDiffers_ + "\n";
    if (worldDiffers_) result += "world-differs " + *worldDiffers_ + "\n";
    if (endDiffers_) result += "end-differs " + *endDiffers_ + "\n";
    WriteOutput(std::string(kResultName), result.data(), result.size());
    if (!lost_) {
        // The session with what this run met: the recording refreshed, when the differences are
        // meant.
        SSession met = session_;
        met.checks = metChecks_;
        met.ended = true;
        met.end = end;
        met.endFiles = files;
        const std::string text = FormatSession(met);
        WriteOutput(std::string(kMetSessionName), text.data(), text.size());
    }
    // An output missing leaves the folder without what this run found: that is said first (the
    // findings themselves went to standard error as they came).
    if (outputFailed_) return kReplayOutputFailed;
    // A session that no longer fits says so whatever the program ended with (a start it made
    // fail, a status of its own).
    if (lost_) return kReplayLost;
    if (status != 0) return status;
    if (pictureDiffers_ || worldDiffers_ || endDiffers_) return kReplayDiffers;
    std::printf("%s: replay: as recorded (%u frames, picture %s, world %s)\n", program_.c_str(),
                frame_, HashText(end.picture).c_str(), HashText(end.world).c_str());
    return 0;
}

}  // namespace

bool BeginSession(const SSessionOptions& options) {
    return Run().Begin(options);
}

bool SessionRuns() {
    return Run().mode != Mode::None;
}

bool SessionReplays() {
    return Run().mode == Mode::Replay;
}

void SettleSessionSettings() {
    Run().Settle();
}

int EndSession(int status) {
    return Run().End(status);
}

}  // namespace nv7
