#pragma once
// Saving the running game into a slot and loading it back, as the game object's save and load
// commands do, with the messages the player sees.
//
// A load never leaves a half-loaded world behind: the running world (and the state saved after
// it) is kept aside first and put back whenever the slot is refused: a field out of its range,
// or a length or checksum mismatch that the player does not choose to accept. The player is
// offered to go on past a length or checksum mismatch only when every field was in range.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/save/save_data_file.h"

namespace nv7 {

// "SaveDat%d.NV7"; empty outside the edition's slots.
std::string SaveSlotFileName(int slot);

// Texts of the save and load commands.
inline constexpr std::string_view kSaveFailedText = "無法儲存，可能設定為唯讀屬性。";
inline constexpr std::string_view kForeignSaveText = "不是「MareviaOstrel」的存檔資料。";
inline constexpr std::string_view kDamagedSaveText = "很遺憾，存檔資料已經損壞了。";
inline constexpr std::string_view kMaybeDamagedText = "存檔資料有可能已經損壞了，\n還要繼續嗎？";
inline constexpr int kSavedMessage = 336;
inline constexpr int kAskFairSaveMessage = 337;
inline constexpr int kLoadedMessage = 338;
inline constexpr int kLoadedFairMessage = 339;
// Why a save failed, besides the read-only text above: no room on the disk, anything else.
inline constexpr int kNoRoomToSaveMessage = 352;
// Its words, for the base edition's settings program, which reads no message file.
inline constexpr std::string_view kNoRoomToSaveText = "無法儲存，磁碟空間不足。";
inline constexpr int kSaveWriteErrorMessage = 354;
// A fair slot whose fair flag could not be cleared in its file loads as not fair.
inline constexpr int kFairFlagNotClearedMessage = 322;

struct SSaveResult {
    bool saved = false;
    bool fair = false;  // the save was made a fair save
};

// The header of a slot for the slot list: nothing when the file is missing, foreign or names a
// hero that cannot be played.
std::optional<SSaveHeaderInfo> PeekSlot(int slot);
// A file of the slot's name is there (whether or not its header passes).
bool SlotFileExists(int slot);

// Saves the world (and the state saved after it) into the slot. `summary` fills the header;
// its save counter is the game's, already raised. The slot is written and flushed to the disk
// before the player is told it is saved. `fairMode`: the game is fair, so the player is then
// asked whether to make this a fair save, which writes the slot again with its fair flag. Then
// the collection record is updated and the system data written. A write that fails tells the
// player why (no room, read-only, other) and standard error the file and the reason.
SSaveResult SaveGameToSlot(int slot, const SSaveSummary& summary, bool fairMode);

// One line on standard error: the file that could not be written, the system's reason, and
// `what` after them.
void ReportWriteFailure(const platform::WriteFailure& failure, std::string_view what = {});

// Removes the temporary files (".NAME.nv7-partial.XXXXXX") that the program's writes leave beside
// the file they replace when the program is stopped in the middle of one: those of the save
// slots, the system data and the route cache in the user data folder, and of the settings file.
// Every file the program writes so is named here, so that no leftover waits for the next write
// of its file; a file of any other name (the player's "SaveDat0.NV7.backup") stays.
// Only for the program that holds the single instance: another one could be writing them.
void RemoveWriteLeftovers();

enum class LoadOutcome { Loaded, Refused, Declined };

struct SLoadResult {
    LoadOutcome outcome = LoadOutcome::Refused;
    int hero = 0;
    bool fair = false;
    std::uint32_t saveCounter = 0;
};

// Loads the slot into the running world, with the messages of the load command.
SLoadResult LoadGameFromSlot(int slot);

// The load of an opened slot without messages: a new game for the header's hero, then the
// body; the running world is put back when a field was out of range. For the load command,
// the tools and the fuzz tests. The file stays open; CheckIntegrity tells the rest.
bool LoadWorldBody(CSaveDataFile& file, bool fair);

// What the load command finds wrong with a slot, in the order it looks. The header's faults and
// a field out of range refuse the slot ("很遺憾，存檔資料已經損壞了。"); a body whose length or
// checksum differs from the header's makes the load ask whether to go on
// ("存檔資料有可能已經損壞了，還要繼續嗎？").
enum class SlotFault {
    None,
    Unreadable,  // missing, unreadable, shorter than its header or longer than a save can be
    Foreign,     // not this edition's signature
    Version,     // another format version
    Hero,        // a hero that cannot be played
    Revision,    // saved with another revision of the hero's event file than the game folder's
    OutOfRange,  // a field of the body outside its table
    Length,      // the body's length is not the header's
    Checksum,    // the body's sum is not the header's
};
bool IsSlotRefused(SlotFault fault);
bool IsSlotQuestioned(SlotFault fault);
// The fault of a header that CSaveDataFile refused to open.
SlotFault HeaderFault(CSaveDataFile::Refusal refusal);
// Reads the body of a slot opened for reading into the running world as the load command does
// (LoadWorldBody) and judges it as the load does: OutOfRange, Length, Checksum or None. The file
// stays open.
SlotFault ReadSlotBody(CSaveDataFile& file, bool fair);
// The fault in words, for reports ("saved with another revision of the hero's event file").
std::string_view DescribeSlotFault(SlotFault fault);

// The running world's state kept aside by a load; Restore puts it back.
class WorldKeeper {
public:
    WorldKeeper();
    ~WorldKeeper();
    WorldKeeper(const WorldKeeper&) = delete;
    WorldKeeper& operator=(const WorldKeeper&) = delete;
    void Restore();

private:
    struct Impl;
    Impl* m_impl;
};

// Saves the world into memory (the whole file image), for tests and tools.
std::vector<std::uint8_t> SaveWorldToBytes(const SSaveSummary& summary, bool fair);

}  // namespace nv7
