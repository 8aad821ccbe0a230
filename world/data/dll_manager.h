#pragma once
// The world data libraries World0.DLL (heroes 0-3) and World1.DLL (heroes 4-6): each exports
// five look-ups that answer with the address of a fixed start record of fleets, persons,
// forces, items or towns. A library is kept loaded only while a new game is set up.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "world/person/fixed_items.h"

namespace nv7 {

namespace platform {
class Library;
}

inline constexpr int kFixedFleetRecordSize = 24;
inline constexpr int kFixedPersonRecordSize = 40;
inline constexpr int kFixedForceRecordSize = 80;
inline constexpr int kFixedItemRecordSize = 24;

class CDllManager {
public:
    CDllManager();
    // Loads the library of the world at once.
    explicit CDllManager(int world);
    virtual ~CDllManager();
    CDllManager(const CDllManager&) = delete;
    CDllManager& operator=(const CDllManager&) = delete;

    // Loads "World%d.DLL" from the game folder, never from elsewhere; false (and GetProblem()
    // names the file and says why) when it is missing or cannot be loaded.
    bool Load(int world);
    void Unload();
    bool IsLoaded() const;

    // The record of the index from the export of that name, looked up on every call; none when
    // no library is loaded or it lacks the export (GetProblem() then says which).
    const std::uint8_t* GetFixFleet(int index);
    const std::uint8_t* GetFixPerson(int index);
    const std::uint8_t* GetFixForce(int index);
    const std::uint8_t* GetFixItem(int index);
    const std::uint8_t* GetFixTown(int index);

    // What went wrong last; empty when nothing did.
    const std::string& GetProblem() const { return m_problem; }

private:
    const std::uint8_t* Call(std::string_view exportName, int index);

    std::unique_ptr<platform::Library> m_library;
    std::string m_problem;
};

// The file name of a world's library.
std::string WorldLibraryName(int world);

// The five look-ups of a library: the export's name, how many records it answers (indices 0 to
// count - 1), the size of a record and the member that asks it.
struct SWorldLookUp {
    const char* name;
    int count;
    int recordSize;
    const std::uint8_t* (CDllManager::*get)(int);
};
std::span<const SWorldLookUp> WorldLookUps();

// Tries the world's library where a crash cannot take the program down: loads it in a child
// process and reads every record its look-ups give (and each item's name), as a new game does.
// Empty when all of that went well; otherwise the problem, naming the file (what the check or
// the loader said, or how the child ended: a damaged library's code, or a look-up answering an
// address that is no record, stops it with a signal).
std::string TryWorldLibrary(int world);

// Reads a 24-byte fixed item record of a library. Its name field is the offset (s32) from the
// record to the name text within the library; the text is taken up to its terminator.
SFixedItemRecord ParseFixedItemRecord(const std::uint8_t* record);

}  // namespace nv7
