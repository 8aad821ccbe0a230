/*
 * Keeps the record that outlasts a single game, such as cleared heroes, portraits, found items and
 * sound settings, in one byte array that is also the exact image of its file. ReadSystemData fills
 * the single shared record, the setters change its bytes in place, and WriteSystemData stores the
 * array as it stands. UpdateCollectionRecord carries finds over from the running world. The
 * setters do not touch the disk, so a change lasts only if WriteSystemData follows.
 */
#include "world/save/system_data.h"

#include <algorithm>
#include <vector>

#include "edition/edition.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "world/person/item_element.h"
#include "world/save/save_game.h"
#include "world/save/save_header.h"
#include "world/town/remains_element.h"
#include "world/world.h"

namespace nv7 {

namespace {

constexpr std::uint8_t kDefaultPortraits[9] = {0x80, 0xC6, 0xFF, 0x77, 0x80,
                                               0xFF, 0x7E, 0x50, 0x01};

// Portraits opened with each hero's own when his story is cleared (71 marks an empty place).
constexpr int kHeroPortraits[7][6] = {
    {8, 11, 59, 63, 71, 71},  {27, 61, 71, 71, 71, 71}, {12, 71, 71, 71, 71, 71},
    {13, 58, 69, 71, 71, 71}, {31, 38, 65, 66, 67, 68}, {32, 33, 34, 35, 66, 71},
    {25, 36, 56, 57, 65, 67},
};

// One bit for each hero; seven heroes would give 127. The tests below mask with it so that bits
// beyond the last hero cannot affect the answer.
constexpr std::uint16_t kAllHeroes = (1u << edition::kHeroCount) - 1;

}  // namespace

void SSystemData::SetDefaults() {
    // Zero is a meaningful default for the sound bytes: it reads as switched on, at volume 7, and
    // with the mixer volumes not yet taken.
    m_bytes.fill(0);
    std::copy(kSaveLayout.signature.begin(), kSaveLayout.signature.end(), m_bytes.begin());
    m_bytes[kSaveLayout.versionOffset] = 0x00;
    m_bytes[kSaveLayout.versionOffset + 1] = 0x01;  // 256
    std::copy(std::begin(kDefaultPortraits), std::end(kDefaultPortraits),
              m_bytes.begin() + kPortraitsOffset);
}

bool SSystemData::Accept(std::span<const std::uint8_t> image) {
    // Both tests come before the copy, so a rejected image leaves the record unchanged.
    if (image.size() != kSize || !SignatureMatches(image, kSaveLayout)) return false;
    std::copy(image.begin(), image.end(), m_bytes.begin());
    return true;
}

bool SSystemData::TestBit(int offset, int n, int bits) const {
    if (n < 0 || n >= bits) return false;
    // Bits are numbered from the lowest of each byte: n = 10 is bit 2 of the second byte, mask
    // 0x04.
    return (m_bytes[offset + n / 8] >> (n % 8)) & 1;
}

void SSystemData::SetBit(int offset, int n, int bits) {
    // A number out of range is ignored here and reads as unset in TestBit, so callers may pass one
    // without a check of their own.
    if (n < 0 || n >= bits) return;
    m_bytes[offset + n / 8] = static_cast<std::uint8_t>(m_bytes[offset + n / 8] | (1u << (n % 8)));
}

void SSystemData::SetHeroCleared(int hero, bool fair) {
    if (hero < 0 || hero >= edition::kHeroCount) return;
    SetU16(kClearedOffset, static_cast<std::uint16_t>(ClearedHeroes() | (1u << hero)));
    // A fair clear is recorded in both fields, so the plain one covers every cleared hero.
    if (fair) {
        SetU16(kFairClearedOffset, static_cast<std::uint16_t>(FairClearedHeroes() | (1u << hero)));
    }
}

bool SSystemData::AnyHeroCleared() const {
    return (ClearedHeroes() & kAllHeroes) != 0;
}
bool SSystemData::AllHeroesCleared() const {
    return (ClearedHeroes() & kAllHeroes) == kAllHeroes;
}
bool SSystemData::AnyFairClear() const {
    return (FairClearedHeroes() & kAllHeroes) != 0;
}
bool SSystemData::AllFairClears() const {
    return (FairClearedHeroes() & kAllHeroes) == kAllHeroes;
}

void SSystemData::SetMusicOn(bool on) {
    // The top bit means off. The other seven bits are kept, so switching music off and on again
    // does not lose its volume.
    m_bytes[kMusicOffset] =
        static_cast<std::uint8_t>(on ? m_bytes[kMusicOffset] & 0x7F : m_bytes[kMusicOffset] | 0x80);
}

void SSystemData::SetSoundOn(bool on) {
    m_bytes[kSoundOffset] =
        static_cast<std::uint8_t>(on ? m_bytes[kSoundOffset] & 0x7F : m_bytes[kSoundOffset] | 0x80);
}

void SSystemData::SetMusicVolume(int volume) {
    volume = std::clamp(volume, 0, 7);
    // The low three bits hold the distance from full volume: volume 5 is stored as 2, turning 0xC1
    // into 0xC2. The upper bits, with the off switch and the mixer mark, stay as they were.
    m_bytes[kMusicOffset] = static_cast<std::uint8_t>((m_bytes[kMusicOffset] & ~7) | (7 - volume));
}

void SSystemData::SetSoundVolume(int volume) {
    volume = std::clamp(volume, 0, 7);
    m_bytes[kSoundOffset] = static_cast<std::uint8_t>((m_bytes[kSoundOffset] & ~7) | (7 - volume));
}

void SSystemData::SetDisplayMode(int mode) {
    SetU16(kDisplayModeOffset, static_cast<std::uint16_t>(mode));
}

void SSystemData::AddPortraitPoints(int points) {
    SetU16(kPointsOffset, static_cast<std::uint16_t>(GetPortraitPoints() + points));
}

void SSystemData::SpendPortraitPoints(int points) {
    // Stops at zero: spending 30 of 20 points would otherwise give -10, which as 16 bits is 65526.
    SetU16(kPointsOffset, static_cast<std::uint16_t>(std::max(0, GetPortraitPoints() - points)));
}

void SSystemData::InitVolumesFromMixer(int musicVolume, int soundVolume) {
    // Bit 0x40 of the music byte marks the volumes of both music and sound as taken, so later
    // calls cannot replace what the player has since chosen.
    if (m_bytes[kMusicOffset] & 0x40) return;
    SetMusicVolume(musicVolume);
    SetSoundVolume(soundVolume);
    m_bytes[kMusicOffset] = static_cast<std::uint8_t>(m_bytes[kMusicOffset] | 0x40);
}

void SSystemData::UnlockHeroPortraits(int hero) {
    // The limit is the number of rows in kHeroPortraits. The hero's own portrait has the same
    // number as the hero.
    if (hero < 0 || hero >= 7) return;
    SetPortrait(hero);
    for (int portrait : kHeroPortraits[hero])
        SetPortrait(portrait);  // 71 lies outside
}

SSystemData& GetSystemData() {
    static SSystemData record;
    return record;
}

void ReadSystemData() {
    SSystemData& record = GetSystemData();
    // Defaults go in first, so each early return below, and an image that Accept rejects, leaves a
    // usable record.
    record.SetDefaults();
    const auto path = platform::FindWrittenFile(kSystemDataFileName);
    if (!path) return;
    platform::File file;
    if (!file.Open(*path, platform::File::Mode::Read)) return;
    // Exactly the record's bytes must be there; anything after them is not looked at.
    std::vector<std::uint8_t> image(SSystemData::kSize);
    // Read into a separate buffer so that a short file cannot leave the record half overwritten.
    if (!file.Read(image.data(), image.size())) return;
    record.Accept(image);
}

bool WriteSystemData(platform::WriteFailure* failure) {
    // Starts with the expected path, so the report can name a file even when no writable path is
    // found.
    platform::WriteFailure failed{platform::UserDataFolder() / kSystemDataFileName, 0};
    const auto path = platform::WritablePath(kSystemDataFileName, &failed.error);
    if (path) {
        failed.path = *path;
        const auto& bytes = GetSystemData().Raw();
        if (platform::WriteWholeFile(*path, bytes.data(), bytes.size(), &failed.error)) return true;
    }
    if (failure != nullptr)
        *failure = failed;
    else
        ReportWriteFailure(failed);
    return false;
}

// Only ever adds: an item or ruin found in an earlier game stays recorded when the present world
// lacks it.
void UpdateCollectionRecord() {
    SSystemData& record = GetSystemData();
    const CItemElement& items = GetItemTable();
    // Bounded by the record's bits as well as the edition's items, whichever is smaller.
    for (int item = 0; item < edition::kItemCount && item < SSystemData::kItemBits; ++item) {
        if (!record.HasItem(item) && items.IsCollectedByPlayer(item)) record.SetItem(item);
    }
    const CRemainsElement& ruins = GetRemainsTable();
    for (int ruin = 0; ruin < CRemainsElement::kCount; ++ruin) {
        if (!record.HasRuin(ruin) && ruins.IsDiscovered(ruin)) record.SetRuin(ruin);
    }
}

}  // namespace nv7
