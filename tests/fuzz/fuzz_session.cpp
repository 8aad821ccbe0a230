// A recorded play session is outside input: anyone may hand one over for a replay. A file of any
// content is read as the replay reads it; the reader never fails without saying why, and what it
// takes holds only values a replay can feed: frames in order, inputs inside their ranges, plain
// file names, one check a frame. Whatever it takes it writes back as the same file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/shell/session_file.h"

namespace {

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

void CheckInput(const nv7::SSessionEvent& e) {
    using nv7::platform::ScriptedInputKind;
    const nv7::platform::ScriptedInput& in = e.input;
    Check(static_cast<std::size_t>(in.key) < static_cast<std::size_t>(nv7::platform::Key::Count));
    switch (in.kind) {
        case ScriptedInputKind::MouseMove:
            Check(in.x >= -1 && in.x <= 640 && in.y >= -1 && in.y <= 480);
            break;
        case ScriptedInputKind::MouseDown:
        case ScriptedInputKind::MouseUp:
            Check(in.value == 0 || in.value == 1);
            break;
        case ScriptedInputKind::Wheel:
            Check(in.value != 0 && in.value >= -100 && in.value <= 100);
            break;
        case ScriptedInputKind::ControllerAxis:
            Check(in.x >= -1000 && in.x <= 1000 && in.y >= -1000 && in.y <= 1000);
            break;
        case ScriptedInputKind::ControllerButtonDown:
        case ScriptedInputKind::ControllerButtonUp:
            Check(in.value >= 0 && in.value < 32);
            break;
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nv7::SSession session;
    std::string error;
    if (!nv7::ParseSession(text, session, error)) {
        Check(!error.empty());
        return 0;
    }
    Check(nv7::IsSessionFileName(session.program));
    std::uint32_t frame = 0;
    for (const nv7::SSessionEvent& e : session.events) {
        Check(e.frame >= frame && e.frame <= nv7::kMaxSessionFrame);
        frame = e.frame;
        if (e.kind == nv7::SessionEventKind::Input) CheckInput(e);
        if (e.kind == nv7::SessionEventKind::Window &&
            e.window.kind == nv7::platform::ScriptedEventKind::MenuKey)
            Check(e.window.key >= 'a' && e.window.key <= 'z');
    }
    for (std::size_t i = 1; i < session.checks.size(); ++i)
        Check(session.checks[i].frame > session.checks[i - 1].frame);
    for (const auto* files : {&session.startFiles, &session.endFiles})
        for (const nv7::SSessionFile& f : *files)
            Check(nv7::IsSessionFileName(f.name));
    // What the reader took is what the file said: written out, it reads back the same.
    const std::string again = nv7::FormatSession(session);
    nv7::SSession back;
    Check(nv7::ParseSession(again, back, error));
    Check(nv7::FormatSession(back) == again);
    return 0;
}
