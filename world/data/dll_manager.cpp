/*
 * Loads a world data library from the game folder and fetches raw records from it through exported
 * functions found by name. A library must be open before a look-up, and failures to load or to
 * find an export leave a text that says why. One table of look-ups drives the trial, which loads a
 * library in a child process and reads its records there. Item records can also be parsed into
 * fields.
 */
#include "world/data/dll_manager.h"

#include <cstdio>
#include <cstring>

#include "edition/edition.h"
#include "platform/folders.h"
#include "platform/library.h"
#include "platform/process.h"
#include "world/data/authored_world.h"

namespace nv7 {

namespace {

using LookUp = const void* (*)(std::int32_t);

// A library loads and answers its look-ups in milliseconds; one still busy after this is stuck.
constexpr int kTrialSeconds = 10;

// The libraries belong to the enhanced edition: their tables have its sizes.
namespace enhanced_tables = edition::enhanced;
// A row gives the export's name, how many records to ask for, the bytes to read of each and the
// member that fetches them. ReadEveryRecord trusts these numbers, so a size above the library's
// real one would read past a record.
constexpr SWorldLookUp kLookUps[] = {
    {"GetFixFleetProc", enhanced_tables::kFleetCount, kFixedFleetRecordSize,
     &CDllManager::GetFixFleet},
    {"GetFixPersonProc", enhanced_tables::kPersonCount, kFixedPersonRecordSize,
     &CDllManager::GetFixPerson},
    {"GetFixForceProc", enhanced_tables::kForceCount, kFixedForceRecordSize,
     &CDllManager::GetFixForce},
    {"GetFixItemProc", enhanced_tables::kItemCount, kFixedItemRecordSize, &CDllManager::GetFixItem},
    {"GetFixTownProc", enhanced_tables::kTownCount, kFixedTownRecordSize, &CDllManager::GetFixTown},
};

// Lowest byte first, so 34 12 00 00 in hex gives 0x1234, whatever the record's alignment.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

// World 1 gives World1.DLL; the buffer has room for any int.
std::string WorldLibraryName(int world) {
    char name[32];
    std::snprintf(name, sizeof name, "World%d.DLL", world);
    return name;
}

// The library object is made here and closed rather than dropped by Unload, so the other methods
// use it without a null test.
CDllManager::CDllManager() : m_library(std::make_unique<platform::Library>()) {}

// A constructor cannot return Load's answer; IsLoaded tells whether it worked and GetProblem why
// not.
CDllManager::CDllManager(int world) : CDllManager() {
    Load(world);
}

CDllManager::~CDllManager() = default;

bool CDllManager::Load(int world) {
    // The former library goes first, so a failed load leaves none open instead of the old world.
    // Records fetched from it must not be used after this.
    Unload();
    m_problem.clear();
    const std::string name = WorldLibraryName(world);
    // Only ever the game folder's: a library's code runs as it is loaded.
    const auto path = platform::FindGameFile(name);
    if (!path) {
        m_problem = name + ": not in the game folder " + platform::GameFolder().string();
        return false;
    }
    if (!m_library->Open(*path)) {
        m_problem = name + ": cannot be loaded: " + m_library->Error();
        return false;
    }
    return true;
}

void CDllManager::Unload() {
    m_library->Close();
}

bool CDllManager::IsLoaded() const {
    return m_library->IsOpen();
}

// Finds the export afresh on each call and passes the index on unchecked. The record returned is
// the library's memory, not the caller's. Null can also be the library's own answer, and then
// m_problem is not touched.
const std::uint8_t* CDllManager::Call(std::string_view exportName, int index) {
    if (!m_library->IsOpen()) {
        m_problem = "no world data library loaded";
        return nullptr;
    }
    void* symbol = m_library->FindSymbol(exportName);
    if (!symbol) {
        m_problem = std::string(exportName) + ": not exported";
        return nullptr;
    }
    LookUp lookUp = nullptr;
    // An object pointer cannot portably be cast to a function pointer, so its bytes are copied;
    // that needs both to have the same size.
    static_assert(sizeof lookUp == sizeof symbol);
    std::memcpy(&lookUp, &symbol, sizeof lookUp);
    return static_cast<const std::uint8_t*>(lookUp(index));
}

const std::uint8_t* CDllManager::GetFixFleet(int index) {
    return Call("GetFixFleetProc", index);
}
const std::uint8_t* CDllManager::GetFixPerson(int index) {
    return Call("GetFixPersonProc", index);
}
const std::uint8_t* CDllManager::GetFixForce(int index) {
    return Call("GetFixForceProc", index);
}
const std::uint8_t* CDllManager::GetFixItem(int index) {
    return Call("GetFixItemProc", index);
}
const std::uint8_t* CDllManager::GetFixTown(int index) {
    return Call("GetFixTownProc", index);
}

std::span<const SWorldLookUp> WorldLookUps() {
    return kLookUps;
}

namespace {

// Reads each record the library gives, and each item's name to its end, as a new game does.
void ReadEveryRecord(CDllManager& library) {
    std::uint32_t sum = 0;
    for (const SWorldLookUp& lookUp : kLookUps) {
        for (int n = 0; n < lookUp.count; ++n) {
            const std::uint8_t* record = (library.*lookUp.get)(n);
            // An index the library has no record for is no failure; the trial goes on with the
            // next.
            if (record == nullptr) continue;
            // Touching every byte makes a bad pointer or a short record show itself here, in the
            // child process, not in the game.
            for (int i = 0; i < lookUp.recordSize; ++i)
                sum += record[i];
            // The name lies outside the fixed bytes, at an offset the record gives, so the loop
            // above has not read it.
            if (lookUp.get == &CDllManager::GetFixItem)
                sum += static_cast<std::uint32_t>(std::strlen(ParseFixedItemRecord(record).name));
        }
    }
    // What was read must count, or the reads could be left out.
    [[maybe_unused]] static volatile std::uint32_t total;
    total = sum;
}

}  // namespace

// An empty text means the library loaded and its records could be read. A failed Load comes back
// as an answer with its own text, while a child that gave no answer has its text put behind the
// library's name.
std::string TryWorldLibrary(int world) {
    const platform::ChildAnswer answer = platform::TryInChildProcess(
        [world] {
            CDllManager library;
            if (!library.Load(world)) return library.GetProblem();
            ReadEveryRecord(library);
            return std::string();
        },
        kTrialSeconds);
    if (answer.answered) return answer.text;
    return WorldLibraryName(world) + ": cannot be loaded: " + answer.text;
}

SFixedItemRecord ParseFixedItemRecord(const std::uint8_t* record) {
    SFixedItemRecord r;
    if (!record) return r;
    // The offset is signed and counts from the start of the record: 200 puts the name 200 bytes
    // after it. The name is not copied, so it is valid only as long as the record's memory.
    const auto offset = static_cast<std::int32_t>(U32(record));
    r.name = reinterpret_cast<const char*>(record) + offset;
    r.value = U32(record + 4);
    r.x = static_cast<std::int32_t>(U32(record + 8));
    r.y = static_cast<std::int32_t>(U32(record + 12));
    r.kind = record[16];
    r.seaArea = record[17];
    r.post = record[18];
    r.effect = record[19];
    r.town = record[20];
    r.flags = record[21];
    return r;
}

}  // namespace nv7
