#pragma once
// The two small record kinds of the force table: a force failure per sea area (a force's trading
// fleet found the player had bought up a town's product) and the five battle results (who beat
// whom, at sea or at a town, and in which month), which the staff officer's reports read.

#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"

namespace nv7 {

class CForceFailure : public CRecordBase<ClassCode::ForceFailure, 18> {
public:
    std::string GetName() const override;
    bool IsInUse() const override { return m_force != edition::kForceNone; }
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override { return Transfer(file); }
    bool Load(CSaveDataFile& file) override { return Transfer(file); }

    // Records the failure. A force, town or good that is neither in its table nor its none value
    // is refused (false): the record would make the next save unloadable.
    bool Set(int force, int flag, int town, int good);
    // Takes the record out of use.
    void Clear() { m_force = static_cast<std::uint8_t>(edition::kForceNone); }
    int GetForceIndex() const { return m_force; }
    int GetFlag() const { return m_flag; }
    int GetTownIndex() const { return m_town; }
    int GetGood() const { return m_good; }

private:
    bool Transfer(CSaveDataFile& file);

    std::uint8_t m_force = static_cast<std::uint8_t>(edition::kForceNone);
    std::uint8_t m_flag = 0;
    std::uint8_t m_town = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint8_t m_good = static_cast<std::uint8_t>(edition::kTradeGoodNone);
};

// What a battle result records.
enum class BattleResultKind : int {
    SeaBattle = 0,  // two forces met at sea
    Raid = 1,       // a force attacked a town
    Siege = 2,      // a force attacked another force's town (the defender first)
    None = 4,       // not in use
};

class CBattleResult : public CRecordBase<ClassCode::BattleResult, 18> {
public:
    static constexpr std::uint8_t kFirstWon = 0x01;

    std::string GetName() const override;
    bool IsInUse() const override { return m_first != edition::kForceNone; }
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override { return Transfer(file); }
    bool Load(CSaveDataFile& file) override { return Transfer(file); }

    // Each setter records nothing (false) when a force or the town is none or out of its table;
    // otherwise it stores the flag in bit 0 and stamps the current month.
    bool SetSeaBattle(int first, int second, bool firstWon);
    bool SetRaid(int force, int town, bool forceWon);
    bool SetSiege(int first, int town, int second, bool firstWon);
    BattleResultKind GetKind() const;

    int GetFirstForce() const { return m_first; }
    int GetSecondForce() const { return m_second; }
    int GetTownIndex() const { return m_town; }
    int GetFlags() const { return m_flags; }
    bool FirstCameOutOnTop() const { return (m_flags & kFirstWon) != 0; }
    int GetMonth() const { return m_month; }
    void Clear() { m_first = static_cast<std::uint8_t>(edition::kForceNone); }

private:
    bool Transfer(CSaveDataFile& file);
    void Record(int first, int second, int town, bool firstWon);

    std::uint8_t m_first = static_cast<std::uint8_t>(edition::kForceNone);
    std::uint8_t m_second = static_cast<std::uint8_t>(edition::kForceNone);
    std::uint8_t m_town = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint8_t m_flags = 0;
    std::uint8_t m_month = 0;
};

}  // namespace nv7
