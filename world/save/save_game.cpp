/*
 * Moves the running world between memory and the numbered slot files, and turns what goes wrong
 * into messages for the player. WriteBody and LoadWorldBody visit the same two parts in the same
 * order: the world, then the state saved after it if there is one. A load overwrites the global
 * world in place, so LoadGameFromSlot builds a WorldKeeper before it reads and calls Restore when
 * the slot is refused or declined. Reading faults travel as SlotFault values, of which two lead to
 * a question and the others to refusal. Writing faults travel as platform::WriteFailure to
 * ShowSaveFailure or ReportWriteFailure.
 */
#include "world/save/save_game.h"

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edition/edition.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "platform/settings_store.h"
#include "world/game_context.h"
#include "world/game_seed.h"
#include "world/presenter.h"
#include "world/routes/route_cache.h"
#include "world/save/saved_state.h"
#include "world/save/system_data.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

std::string SaveSlotFileName(int slot) {
    // The empty string is the only sign of a bad slot number: -1 gives it, 0 gives "SaveDat0.NV7".
    // Callers must test for it before they use the name as a path.
    if (slot < 0 || slot >= edition::kSaveSlotCount) return {};
    return "SaveDat" + std::to_string(slot) + ".NV7";
}

std::optional<SSaveHeaderInfo> PeekSlot(int slot) {
    const std::string name = SaveSlotFileName(slot);
    CSaveDataFile file;
    if (name.empty() || !file.PeekHeader(name)) return std::nullopt;
    // Taken as a copy, so the result stays valid after EndPeek and after the local file object is
    // gone.
    SSaveHeaderInfo info = file.HeaderInfo();
    file.EndPeek();
    return info;
}

bool SlotFileExists(int slot) {
    const std::string name = SaveSlotFileName(slot);
    return !name.empty() && platform::FindWrittenFile(name).has_value();
}

void RemoveWriteLeftovers() {
    std::vector<std::string> names;
    for (int slot = 0; slot < edition::kSaveSlotCount; ++slot)
        names.push_back(SaveSlotFileName(slot));
    names.emplace_back(kSystemDataFileName);
    // This function is no template, so the branch is compiled even when the condition is false;
    // the route cache name must be declared in both editions.
    if constexpr (edition::kIsBase) names.emplace_back(base::kRouteCacheFileName);
    platform::RemoveReplaceLeftovers(platform::UserDataFolder(), names);
    // The settings file has a path of its own, so its leftovers are looked for beside it and not
    // in the user data folder.
    if (const auto settings = platform::SettingsKey::PathOf(edition::kRegistryKey)) {
        const std::string name = settings->filename().string();
        platform::RemoveReplaceLeftovers(settings->parent_path(),
                                         std::span<const std::string>(&name, 1));
    }
}

void ReportWriteFailure(const platform::WriteFailure& failure, std::string_view what) {
    // The string views need not end in a zero byte, so they are printed by length; the precision
    // of "%.*s" must be an int, hence the casts.
    std::fprintf(stderr, "%.*s: cannot write %s: %s%.*s\n",
                 static_cast<int>(edition::kProgramName.size()), edition::kProgramName.data(),
                 failure.path.c_str(), platform::DescribeError(failure.error).c_str(),
                 static_cast<int>(what.size()), what.data());
}

// A whole copy of the world, and the function that puts the later state back. The function is
// empty when no such state is registered, which Restore has to test.
struct WorldKeeper::Impl {
    std::unique_ptr<CWorld> world;
    std::function<void()> restoreAfterWorld;
};

// Must run before the load touches the world: what it copies is whatever GetWorld holds at this
// moment.
WorldKeeper::WorldKeeper() : m_impl(new Impl) {
    m_impl->world = std::make_unique<CWorld>(GetWorld());
    if (SavedState* after = GetSavedAfterWorld())
        m_impl->restoreAfterWorld = after->KeepForRestore();
}

WorldKeeper::~WorldKeeper() {
    delete m_impl;
}

void WorldKeeper::Restore() {
    // Assigns into the existing world object, so references obtained from GetWorld stay valid. The
    // copy is not moved from and remains intact in the keeper.
    GetWorld() = *m_impl->world;
    if (m_impl->restoreAfterWorld) m_impl->restoreAfterWorld();
}

namespace {

// The order is part of the file format. LoadWorldBody reads the world first and the later state
// second, so a change here needs the same change there.
void WriteBody(CSaveDataFile& file) {
    SaveWorld(file);
    if (SavedState* after = GetSavedAfterWorld()) after->SaveState(file);
}

// Tells the player why the save failed.
void ShowSaveFailure(const platform::WriteFailure& failure) {
    ReportWriteFailure(failure);
    Presenter& presenter = GetPresenter();
    switch (platform::ClassifyWriteError(failure.error)) {
        case platform::WriteProblem::NoRoom:
            presenter.ShowMessageId(kNoRoomToSaveMessage, {});
            break;
        case platform::WriteProblem::ReadOnly:
            presenter.ShowMessage(kSaveFailedText, {});
            break;
        case platform::WriteProblem::Other:
            presenter.ShowMessageId(kSaveWriteErrorMessage, {});
            break;
    }
}

}  // namespace

// Needs a file whose header has already been read, since the hero comes from it. The new game
// gives the world a fresh start for that hero before Load lays the saved fields over it.
bool LoadWorldBody(CSaveDataFile& file, bool fair) {
    const SSaveHeaderInfo info = file.HeaderInfo();
    SGameSeed seed(static_cast<int>(info.hero));
    seed.flag = fair ? 1 : 0;
    GetWorld().NewGame(seed);
    GetWorld().Load(file);
    if (SavedState* after = GetSavedAfterWorld()) after->LoadState(file);
    // Asked after both parts have been read, so damage the file notes in either of them counts.
    return !file.IsDamaged();
}

// Defined as everything that is neither None nor questioned, so a fault added to the enum is
// refused until IsSlotQuestioned names it.
bool IsSlotRefused(SlotFault fault) {
    return fault != SlotFault::None && !IsSlotQuestioned(fault);
}

bool IsSlotQuestioned(SlotFault fault) {
    return fault == SlotFault::Length || fault == SlotFault::Checksum;
}

SlotFault HeaderFault(CSaveDataFile::Refusal refusal) {
    switch (refusal) {
        case CSaveDataFile::Refusal::None:
            return SlotFault::None;
        case CSaveDataFile::Refusal::Unreadable:
            return SlotFault::Unreadable;
        case CSaveDataFile::Refusal::Foreign:
            return SlotFault::Foreign;
        case CSaveDataFile::Refusal::Version:
            return SlotFault::Version;
        case CSaveDataFile::Refusal::Revision:
            return SlotFault::Revision;
        case CSaveDataFile::Refusal::Hero:
            return SlotFault::Hero;
    }
    // Reached only by a value outside the enumerators; it is treated as unreadable and therefore
    // refused.
    return SlotFault::Unreadable;
}

SlotFault ReadSlotBody(CSaveDataFile& file, bool fair) {
    // A field out of range is judged first and hides any mismatch of length or checksum, so the
    // player is never asked to go on with such a body.
    if (!LoadWorldBody(file, fair)) return SlotFault::OutOfRange;
    if (file.CheckIntegrity()) return SlotFault::None;
    // Which of the two the header disagrees on, for the reports.
    const bool lengthHolds =
        std::uint64_t{file.BodyLength()} + kSaveHeaderSize == file.HeaderInfo().totalLength;
    // The sum is made in 64 bits so that it cannot wrap. A body of 1000 bytes gives 1256: a header
    // saying 1256 leaves the checksum as the culprit, one saying 1300 means the length is wrong.
    return lengthHolds ? SlotFault::Checksum : SlotFault::Length;
}

std::string_view DescribeSlotFault(SlotFault fault) {
    switch (fault) {
        case SlotFault::None:
            return "none";
        case SlotFault::Unreadable:
            return "the file cannot be read whole, or is shorter than its header or too long";
        case SlotFault::Foreign:
            return "the signature is not this edition's";
        case SlotFault::Version:
            return "another format version";
        case SlotFault::Hero:
            return "a hero that cannot be played";
        case SlotFault::Revision:
            return "saved with another revision of the hero's event file than the game folder's";
        case SlotFault::OutOfRange:
            return "a field of the body lies outside its range";
        case SlotFault::Length:
            return "the body's length differs from the header's";
        case SlotFault::Checksum:
            return "the body's checksum differs from the header's";
    }
    return "unknown";
}

SSaveResult SaveGameToSlot(int slot, const SSaveSummary& summary, bool fairMode) {
    Presenter& presenter = GetPresenter();
    SSaveResult result;
    CSaveDataFile file;
    const std::string name = SaveSlotFileName(slot);
    if (name.empty()) {
        ShowSaveFailure({"save slot " + std::to_string(slot), EINVAL});
        return result;
    }
    // The slot is written as not fair: it becomes a fair save only when the player makes it
    // one, below, so that no fair slot stands on the disk for a game that goes on.
    if (!file.OpenWrite(name)) {
        ShowSaveFailure(file.WriteFailure());
        return result;
    }
    file.SetHeaderInfo(summary);
    file.SetFairFlag(false);
    WriteBody(file);
    // The save counts only once the file has closed without error. Each failure up to here returns
    // with saved still false and skips the collection record and the system data.
    if (!file.CloseWrite()) {
        ShowSaveFailure(file.WriteFailure());
        return result;
    }
    result.saved = true;
    presenter.ShowMessageId(kSavedMessage, {});
    // The question is put only for a fair game, and only after the plain save is complete, so a
    // refusal by the player needs no further write.
    if (fairMode && presenter.AskYesNoId(kAskFairSaveMessage, {})) {
        file.SetFairFlag(true);
        // The slot stays a sound save that is not fair when the flag cannot be written.
        if (file.WriteHeader())
            result.fair = true;
        else
            ShowSaveFailure(file.WriteFailure());
    }
    UpdateCollectionRecord();
    // Passing a failure object keeps WriteSystemData from reporting by itself; ShowSaveFailure
    // prints the line once and adds the player's message. The result stays saved, since the slot
    // is already written.
    if (platform::WriteFailure failure; !WriteSystemData(&failure)) ShowSaveFailure(failure);
    return result;
}

SLoadResult LoadGameFromSlot(int slot) {
    Presenter& presenter = GetPresenter();
    // The outcome starts as Refused, so the early returns below need not set it.
    SLoadResult result;
    CSaveDataFile file;
    const std::string name = SaveSlotFileName(slot);
    if (name.empty() || !file.OpenRead(name)) {
        // Where the edition shows it, the foreign text comes first and the damaged text still
        // follows.
        if (file.GetRefusal() == CSaveDataFile::Refusal::Foreign &&
            edition::kSaveShowsForeignMessage) {
            presenter.ShowMessage(kForeignSaveText, {});
        }
        presenter.ShowMessage(kDamagedSaveText, {});
        return result;
    }
    const SSaveHeaderInfo info = file.HeaderInfo();
    // These are filled from the header before the body is judged, so they hold values even when
    // the load is refused; callers must look at the outcome first.
    result.hero = static_cast<int>(info.hero);
    result.fair = info.fair != 0;
    result.saveCounter = info.saveCounter;

    WorldKeeper kept;
    const SlotFault fault = ReadSlotBody(file, result.fair);
    if (IsSlotRefused(fault)) {
        // A refused slot is left as it was.
        file.CloseRead();
        kept.Restore();
        presenter.ShowMessage(kDamagedSaveText, {});
        return result;
    }
    // A fair save can be continued as fair only once: its flag is cleared in the slot, and a
    // slot whose flag cannot be cleared (it could be loaded fair again) loads as not fair.
    bool fairFlagKept = false;
    if (result.fair) {
        // Only the header is rewritten. The body was already read and judged above, and the file
        // is closed only after this step.
        SetHeaderU32(file.Header(), kSaveLayout.At(save_header::kFair), 0);
        if (!file.WriteHeader()) {
            // Goes to standard error alone; the player hears of it through fairFlagKept once the
            // load is accepted.
            ReportWriteFailure(file.WriteFailure(), "; the fair save loads as not fair");
            result.fair = false;
            fairFlagKept = true;
        }
    }
    file.CloseRead();

    // By now the world already holds the loaded game, so accepting needs no more work, while
    // declining must put the old one back.
    if (IsSlotQuestioned(fault) && !presenter.AskYesNo(kMaybeDamagedText, {})) {
        kept.Restore();
        result.outcome = LoadOutcome::Declined;
        return result;
    }
    presenter.ShowMessageId(kLoadedMessage, {});
    // At most one of these two messages appears, because fairFlagKept is set only together with
    // clearing result.fair.
    if (result.fair) presenter.ShowMessageId(kLoadedFairMessage, {});
    if (fairFlagKept) presenter.ShowMessageId(kFairFlagNotClearedMessage, {});
    result.outcome = LoadOutcome::Loaded;
    return result;
}

// Follows the same steps as a save to a slot, but the fair flag is taken as given, with no
// question and no second header write.
std::vector<std::uint8_t> SaveWorldToBytes(const SSaveSummary& summary, bool fair) {
    CSaveDataFile file;
    file.OpenWriteMemory();
    file.SetHeaderInfo(summary);
    file.SetFairFlag(fair);
    WriteBody(file);
    file.CloseWrite();
    return file.Bytes();
}

}  // namespace nv7
