#pragma once
// The system data: one 256-byte record kept in savedata.nv7 that outlives games. It holds what
// the player has collected and cleared, the sound and display options and the portrait salon's
// progress.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/file.h"

namespace nv7 {

inline constexpr std::string_view kSystemDataFileName = "savedata.nv7";

class SSystemData {
public:
    static constexpr int kSize = 256;
    using Bytes = std::array<std::uint8_t, kSize>;

    SSystemData() { SetDefaults(); }

    // The built-in defaults: both volumes 7, music and effects on, display mode 0, the
    // portraits that are open from the start.
    void SetDefaults();
    // Takes a file image when it is exactly 256 bytes with the signature; false (and the
    // record unchanged) otherwise.
    bool Accept(std::span<const std::uint8_t> image);

    const Bytes& Raw() const { return m_bytes; }

    bool HasItem(int item) const { return TestBit(kItemsOffset, item, kItemBits); }
    void SetItem(int item) { SetBit(kItemsOffset, item, kItemBits); }
    bool HasRuin(int ruin) const { return TestBit(kRuinsOffset, ruin, kRuinBits); }
    void SetRuin(int ruin) { SetBit(kRuinsOffset, ruin, kRuinBits); }
    bool HasPortrait(int portrait) const { return TestBit(kPortraitsOffset, portrait, 70); }
    void SetPortrait(int portrait) { SetBit(kPortraitsOffset, portrait, 70); }
    bool HasPicture(int picture) const { return TestBit(kPicturesOffset, picture, 96); }
    void SetPicture(int picture) { SetBit(kPicturesOffset, picture, 96); }

    std::uint16_t ClearedHeroes() const { return U16(kClearedOffset); }
    std::uint16_t FairClearedHeroes() const { return U16(kFairClearedOffset); }
    void SetHeroCleared(int hero, bool fair);
    bool AnyHeroCleared() const;
    bool AllHeroesCleared() const;
    bool AnyFairClear() const;
    bool AllFairClears() const;

    bool IsMusicOn() const { return (m_bytes[kMusicOffset] & 0x80) == 0; }
    void SetMusicOn(bool on);
    bool IsSoundOn() const { return (m_bytes[kSoundOffset] & 0x80) == 0; }
    void SetSoundOn(bool on);
    int GetMusicVolume() const { return 7 - (m_bytes[kMusicOffset] & 7); }
    void SetMusicVolume(int volume);
    int GetSoundVolume() const { return 7 - (m_bytes[kSoundOffset] & 7); }
    void SetSoundVolume(int volume);
    int GetDisplayMode() const { return U16(kDisplayModeOffset); }
    void SetDisplayMode(int mode);

    int GetPortraitPoints() const { return U16(kPointsOffset); }
    // Adds to the 16-bit points, wrapping.
    void AddPortraitPoints(int points);
    // Subtracts, never below 0.
    void SpendPortraitPoints(int points);

    // On the first run only (bit 6 of the music byte clear): takes both volumes (0-7) from the
    // mixer lines, as the sound manager scaled them, and remembers that it did.
    void InitVolumesFromMixer(int musicVolume, int soundVolume);
    // Opens a cleared hero's own portrait and those listed for him.
    void UnlockHeroPortraits(int hero);

    static constexpr int kItemsOffset = 20;
    static constexpr int kItemBits = 208;
    static constexpr int kRuinsOffset = 48;
    static constexpr int kRuinBits = 25;
    static constexpr int kClearedOffset = 52;
    static constexpr int kFairClearedOffset = 54;
    static constexpr int kMusicOffset = 56;
    static constexpr int kSoundOffset = 57;
    static constexpr int kDisplayModeOffset = 58;
    static constexpr int kPointsOffset = 60;
    static constexpr int kPicturesOffset = 62;
    static constexpr int kPortraitsOffset = 74;

private:
    bool TestBit(int offset, int n, int bits) const;
    void SetBit(int offset, int n, int bits);
    std::uint16_t U16(int offset) const {
        return static_cast<std::uint16_t>(m_bytes[offset] | (m_bytes[offset + 1] << 8));
    }
    void SetU16(int offset, std::uint16_t v) {
        m_bytes[offset] = static_cast<std::uint8_t>(v);
        m_bytes[offset + 1] = static_cast<std::uint8_t>(v >> 8);
    }

    Bytes m_bytes{};
};

// The one system-data record of the program.
SSystemData& GetSystemData();

// Defaults, then savedata.nv7 from the user data folder (or the game folder) when it is whole
// and carries the signature; a missing, short or foreign file leaves the defaults silently.
void ReadSystemData();
// Writes savedata.nv7 into the user data folder through a temporary file; false when any step
// failed (the old file is then untouched; *failure, when given, tells where and why, else
// standard error does).
bool WriteSystemData(platform::WriteFailure* failure = nullptr);
// Adds what the player now holds and has discovered to the record.
void UpdateCollectionRecord();

}  // namespace nv7
