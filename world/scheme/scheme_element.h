#pragma once
// The scheme table: the missions forces send their agents on against each other (goodwill,
// alliances, ceasefires, war, intimidation, luring a fleet, forged documents, slander and
// bribery). A scheme is set up with a due day and carried out on that day's first tick.

#include <cstdint>
#include <string>
#include <string_view>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

enum SchemeKind : int {
    kSchemeGoodwill = 0,
    kSchemeAlliance = 1,
    kSchemeBreakAlliance = 2,
    kSchemeCeasefire = 3,
    kSchemeDeclareWar = 4,
    kSchemeIntimidate = 5,
    kSchemeLureFleet = 6,
    kSchemeForgeDocuments = 7,
    kSchemeSlander = 8,
    kSchemeBribe = 9,
    kSchemeKindCount = 10,
    kSchemeFree = 11,
};

// The name of scheme kind 0-9; the empty text for any other kind.
std::string_view GetSchemeKindName(int kind);

class CScheme : public CRecordBase<ClassCode::Scheme, 10> {
public:
    std::string GetName() const override { return std::string(GetSchemeKindName(m_kind)); }
    bool IsInUse() const override { return m_kind != kSchemeFree; }
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override { return Transfer(file); }
    bool Load(CSaveDataFile& file) override { return Transfer(file); }

    // Fills the record, due `days` days from now; answers whether the kind is a scheme (0-9).
    // A record that a save could not keep (a kind above 9, or an actor, agent, target, town or
    // third force outside its table and not its none value) is not filled.
    bool Setup(int kind, int actor, int agent, int target, int days, int extra1, int extra2);
    // Carries the scheme out and frees the record.
    void Execute();
    // Frees the record.
    void Cancel() { m_kind = kSchemeFree; }

    int GetKind() const { return m_kind; }
    int GetActor() const { return m_actor; }
    int GetAgent() const { return m_agent; }
    int GetTarget() const { return m_target; }
    // The town of kinds 6, 8 and 9.
    int GetExtra1() const { return m_extra1; }
    // The third force of kinds 1 and 7.
    int GetExtra2() const { return m_extra2; }
    std::uint32_t GetDueTick() const { return m_dueTick; }
    // The actor or the target is the hero's force.
    bool InvolvesHero() const;
    // The actor, the target or the third force is the hero's force.
    bool InvolvesHeroAnywhere() const;

private:
    bool Transfer(CSaveDataFile& file);

    std::uint8_t m_kind = kSchemeFree;
    std::uint8_t m_actor = static_cast<std::uint8_t>(edition::kForceNone);
    std::uint8_t m_agent = static_cast<std::uint8_t>(edition::kPersonNone);
    std::uint8_t m_target = static_cast<std::uint8_t>(edition::kForceNone);
    std::uint8_t m_extra1 = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint8_t m_extra2 = static_cast<std::uint8_t>(edition::kForceNone);
    std::uint32_t m_dueTick = 0;
};

class CSchemeElement : public CWorldElement {
public:
    static constexpr int kCount = 24;

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Scheme; }
    // On the first tick of a day every scheme that has come due is carried out, in number
    // order; during a sea battle the diplomatic ones (kinds 0-5) that involve the hero's force
    // wait.
    void Update(const SCalendar& calendar) override;

    CScheme& GetScheme(int i) { return m_schemes[i]; }
    const CScheme& GetScheme(int i) const { return m_schemes[i]; }
    // Scheme n; null outside the table.
    CScheme* GetSchemeRecord(int n);

    // Whether a scheme in use matches kind, actor and target, and the third force and the town
    // unless they are none (which match anything).
    bool HasScheme(int kind, int actor, int target, int extra2, int extra1) const;
    // The first free scheme numbered first to end - 1; -1 when all are in use.
    int FindFreeScheme(int first, int end) const;
    // Frees every scheme whose actor, target or third force is the force.
    void CancelSchemesOf(int force);

private:
    CRecordArray<CScheme, kCount> m_schemes;
};

}  // namespace nv7
