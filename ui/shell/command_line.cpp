/*
 * Turns the argument list into an options record, then checks that the chosen options fit
 * together. Parsing does not stop at an error: ok turns false, the first reason is kept, and the
 * caller must test ok before using the rest. A refused line goes to RefuseCommandLine for its
 * message and exit status, an accepted one to ApplyCommandLine.
 */
#include "ui/shell/command_line.h"

#include <charconv>
#include <cstdio>

#include "edition/edition.h"
#include "platform/folders.h"

namespace nv7 {
namespace {

// The whole text must be one unsigned decimal number: "12x", "-1", an empty text and 4294967296
// are refused. A refusal can still change `out`, as "12x" leaves 12 in it.
bool ReadNumber(const std::string& text, std::uint32_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, CommandLineOf of) {
    CommandLine options;
    auto fail = [&](std::string why) {
        if (options.ok) options.error = std::move(why);
        options.ok = false;
    };
    // An option's value: the next argument, or the part after '='.
    auto value = [&](int& i, std::string_view arg, std::string_view name,
                     std::string& out) -> bool {
        if (arg == name) {
            if (i + 1 >= argc || argv[i + 1] == nullptr) {
                // True means that the option was recognised, even though its value is missing. For
                // a final "--frames" the number check then fails as well, but this first message
                // stays.
                fail(std::string(name) + " needs a value");
                return true;
            }
            // Moving the loop's own index skips the value, whatever it looks like: "--record
            // --watch" records into a file named "--watch".
            out = argv[++i];
            return true;
        }
        // With "--out=dir" the '=' stands at index 5 and the value starts at 6, while "--output"
        // does not match. "--out=" gives an empty value, which the checks after the loop treat as
        // not given.
        if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=') {
            out = std::string(arg.substr(name.size() + 1));
            return true;
        }
        return false;
    };
    SSessionOptions& session = options.session;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i] != nullptr ? argv[i] : "";
        std::string number;
        if (value(i, arg, "--data-dir", options.dataDir)) continue;
        if (of == CommandLineOf::SettingsProgram) {
            fail("unknown option: " + std::string(arg));
            continue;
        }
        if (value(i, arg, "--record", session.record) ||
            value(i, arg, "--replay", session.replay) || value(i, arg, "--out", session.out) ||
            value(i, arg, "--saves", session.saves))
            continue;
        if (value(i, arg, "--random-input", number)) {
            if (!ReadNumber(number, session.randomSeed))
                fail("--random-input needs a number from 0 to 4294967295");
            // A flag of its own marks the option as given, because 0 is a valid seed.
            session.randomInput = true;
        } else if (value(i, arg, "--frames", number)) {
            // Zero is refused because frames == 0 stands for "not given" in the check after the
            // loop.
            if (!ReadNumber(number, session.frames) || session.frames == 0)
                fail("--frames needs a number from 1 to 4294967295");
        } else if (arg == "--watch") {
            session.watch = true;
        } else if (arg == "--pictures") {
            session.pictures = true;
        } else {
            fail("unknown option: " + std::string(arg));
        }
    }
    const bool replay = !session.replay.empty();
    // Checked only after the loop, so the order of the options does not matter.
    if (replay && (!session.record.empty() || session.randomInput || session.frames != 0))
        fail("--replay plays a session; it cannot record one, take random input or stop early");
    if (!replay &&
        (!session.out.empty() || !session.saves.empty() || session.watch || session.pictures))
        fail("--out, --saves, --watch and --pictures go with --replay");
    return options;
}

int RefuseCommandLine(const CommandLine& options, std::string_view program,
                      std::string_view usage) {
    // A string_view need not end in a null character, so each is printed with its length.
    std::fprintf(stderr, "%.*s: %s\nusage: %.*s %.*s\n", static_cast<int>(program.size()),
                 program.data(), options.error.c_str(), static_cast<int>(program.size()),
                 program.data(), static_cast<int>(usage.size()), usage.data());
    return kCommandLineRefused;
}

void ApplyCommandLine(const CommandLine& options) {
    platform::SetProgramName(edition::kProgramName);
    if (!options.dataDir.empty()) platform::SetGameFolder(options.dataDir);
}

}  // namespace nv7
