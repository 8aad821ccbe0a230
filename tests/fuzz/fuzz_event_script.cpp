// A script from the pack is outside input: the input's bytes run as a script of a small event
// file, with answers in turn, to its end.
#include <cstddef>
#include <cstdint>
#include <span>

#include "event_fuzz_support.h"
#include "game/events/event_script.h"
#include "tools/nv7pack/lib/event_assembler.h"

namespace {

// A message, a condition, an update and a record the scripts can name.
constexpr const char* kFile = R"(
message m speaker=255 kind=2 place=0 "m"
condition c flag flag=1
update u flag flag=2 on=1
trigger r in-town town=any true=s
id s file:s
script s file
  end
end-script
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace nv7;
    static fuzz::EventFuzz* harness = [] {
        auto* h = new fuzz::EventFuzz();
        pack::EventBuildOptions options;
        options.edition =
            edition::kIsBase ? pack::EventEdition::Base : pack::EventEdition::Enhanced;
        h->event.OpenImage(0, pack::AssembleEventText(kFile, options).file, "fuzz");
        return h;
    }();
    harness->Reset();
    RunScriptCommands(harness->event, std::span<const std::uint8_t>(data, size), 0, true);
    RunScriptCommands(harness->event, std::span<const std::uint8_t>(data, size), 0, false);
    return 0;
}
