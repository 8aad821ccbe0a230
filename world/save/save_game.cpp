#include "world/save/save_game.h"

#include <functional>
#include <memory>

#include "edition/edition.h"
#include "world/game_context.h"
#include "world/game_seed.h"
#include "world/presenter.h"
#include "world/save/saved_state.h"
#include "world/save/system_data.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

std::string SaveSlotFileName(int slot) {
    if (slot < 0 || slot >= edition::kSaveSlotCount) return {};
    return "SaveDat" + std::to_string(slot) + ".NV7";
}

std::optional<SSaveHeaderInfo> PeekSlot(int slot) {
    const std::string name = SaveSlotFileName(slot);
    CSaveDataFile file;
    if (name.empty() || !file.PeekHeader(name)) return std::nullopt;
    SSaveHeaderInfo info = file.HeaderInfo();
    file.EndPeek();
    return info;
}

struct WorldKeeper::Impl {
    std::unique_ptr<CWorld> world;
    std::function<void()> restoreAfterWorld;
};

WorldKeeper::WorldKeeper() : m_impl(new Impl) {
    m_impl->world = std::make_unique<CWorld>(GetWorld());
    if (SavedState* after = GetSavedAfterWorld())
        m_impl->restoreAfterWorld = after->KeepForRestore();
}

WorldKeeper::~WorldKeeper() {
    delete m_impl;
}

void WorldKeeper::Restore() {
    GetWorld() = *m_impl->world;
    if (m_impl->restoreAfterWorld) m_impl->restoreAfterWorld();
}

namespace {

void WriteBody(CSaveDataFile& file) {
    SaveWorld(file);
    if (SavedState* after = GetSavedAfterWorld()) after->SaveState(file);
}

}  // namespace

bool LoadWorldBody(CSaveDataFile& file, bool fair) {
    const SSaveHeaderInfo info = file.HeaderInfo();
    SGameSeed seed(static_cast<int>(info.hero));
    seed.flag = fair ? 1 : 0;
    GetWorld().NewGame(seed);
    GetWorld().Load(file);
    if (SavedState* after = GetSavedAfterWorld()) after->LoadState(file);
    return !file.IsDamaged();
}

SSaveResult SaveGameToSlot(int slot, const SSaveSummary& summary, bool fairMode) {
    Presenter& presenter = GetPresenter();
    SSaveResult result;
    CSaveDataFile file;
    const std::string name = SaveSlotFileName(slot);
    if (name.empty() || !file.OpenWrite(name)) {
        presenter.ShowMessage(kSaveFailedText, {});
        return result;
    }
    file.SetHeaderInfo(summary);
    file.SetFairFlag(fairMode);
    WriteBody(file);
    presenter.ShowMessageId(kSavedMessage, {});
    if (fairMode) {
        result.fair = presenter.AskYesNoId(kAskFairSaveMessage, {});
        file.SetFairFlag(result.fair);
    }
    if (!file.CloseWrite()) {
        presenter.ShowMessage(kSaveFailedText, {});
        result.fair = false;
        return result;
    }
    result.saved = true;
    UpdateCollectionRecord();
    if (!WriteSystemData()) presenter.ShowMessage(kSaveFailedText, {});
    return result;
}

SLoadResult LoadGameFromSlot(int slot) {
    Presenter& presenter = GetPresenter();
    SLoadResult result;
    CSaveDataFile file;
    const std::string name = SaveSlotFileName(slot);
    if (name.empty() || !file.OpenRead(name)) {
        if (file.GetRefusal() == CSaveDataFile::Refusal::Foreign &&
            edition::kSaveShowsForeignMessage) {
            presenter.ShowMessage(kForeignSaveText, {});
        }
        presenter.ShowMessage(kDamagedSaveText, {});
        return result;
    }
    const SSaveHeaderInfo info = file.HeaderInfo();
    result.hero = static_cast<int>(info.hero);
    result.fair = info.fair != 0;
    result.saveCounter = info.saveCounter;

    WorldKeeper kept;
    const bool inRange = LoadWorldBody(file, result.fair);
    if (!inRange) {
        // A refused slot is left as it was.
        file.CloseRead();
        kept.Restore();
        presenter.ShowMessage(kDamagedSaveText, {});
        return result;
    }
    // A fair save can be continued as fair only once: its flag is cleared in the slot, and a
    // slot whose flag cannot be cleared (it could be loaded fair again) loads as not fair.
    if (result.fair) {
        SetHeaderU32(file.Header(), kSaveLayout.At(save_header::kFair), 0);
        if (!file.WriteHeader()) result.fair = false;
    }
    file.CloseRead();

    if (!file.CheckIntegrity() && !presenter.AskYesNo(kMaybeDamagedText, {})) {
        kept.Restore();
        result.outcome = LoadOutcome::Declined;
        return result;
    }
    presenter.ShowMessageId(kLoadedMessage, {});
    if (result.fair) presenter.ShowMessageId(kLoadedFairMessage, {});
    result.outcome = LoadOutcome::Loaded;
    return result;
}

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
