#pragma once
// What every ship answers, whether it is a ship record, a ship type, a battle unit or an entry
// of an automatic battle (CShipObject), and the characteristics derived from those answers
// (CShipBase): durability, sail and rowing power, crews, guns and value.

#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/object_ref.h"

namespace nv7 {

class CShip;
class CShipType;

inline constexpr int kCabinPositionCount = 31;
inline constexpr int kCabinKindCount = 23;  // kinds 0-22
inline constexpr int kNoCabinKind = 24;
inline constexpr int kFixedNoCabinKind = 23;  // how the built-in records write an empty position
inline constexpr int kNoFigurehead = 13;
inline constexpr int kFigureheadCount = 12;
inline constexpr int kMastCount = 3;
inline constexpr int kFirstCreatureType = 34;

// Cabin kinds that the characteristics count.
inline constexpr int kCabinSailorsRoom = 7;
inline constexpr int kCabinGunBattery = 8;
inline constexpr int kCabinRowers = 11;

// Rig byte of a mast.
inline constexpr int kRigPresent = 0x1;
inline constexpr int kRigSquare = 0x2;
inline constexpr int kRigExtraSquare = 0x4;
inline constexpr int kRigExtraLateen = 0x8;

// Fittings; bit 15 of the word marks a ship taken in a sea battle and is no fitting.
inline constexpr int kFittingBow = 0;
inline constexpr int kFittingStern = 1;
inline constexpr int kFittingBowGun = 6;
inline constexpr int kFittingSternGun = 7;
inline constexpr int kFittingRam = 8;
inline constexpr int kNoFitting = 10;
inline constexpr std::uint16_t kTakenMark = 0x8000;

// Figureheads with an effect on the characteristics.
inline constexpr int kFigureheadArmour = 3;
inline constexpr int kFigureheadGunner = 4;

class CShipObject {
public:
    virtual ~CShipObject() = default;
    virtual bool IsShipPresent() const = 0;
    virtual std::string GetShipName() const = 0;
    virtual int GetTypeNumber() const = 0;
    virtual std::uint32_t GetShipValue() const = 0;
    virtual int GetRig(int mast) const = 0;
    virtual int GetFittings() const = 0;
    virtual int GetCabinKind(int position) const = 0;
    virtual int GetGunType() const = 0;
    virtual int GetFigurehead() const = 0;
    virtual int GetDurability() const = 0;
    virtual int GetSailors() const = 0;
    virtual int GetObjectKind() const = 0;
    virtual ShipRef GetShipRef() const = 0;
    virtual void SetDurability(int value) = 0;
    virtual void Release() = 0;
    virtual void SetSailors(int value) = 0;
    virtual int GetShipNumber() const = 0;
};

// The characteristics, worked out from the answers of CShipObject.
class CShipBase : public CShipObject {
public:
    // The type record of the ship's type; none for a free record or a number out of range.
    const CShipType* GetShipType() const;
    int GetSizeClass() const;
    // The base edition's slow hulls, types 20-23 and 30-33, which its voyage and sea battle
    // treat apart; and the sea creatures, the types from 34 on.
    bool IsSlowType() const;
    bool IsCreature() const { return GetTypeNumber() >= kFirstCreatureType; }

    bool HasFitting(int n) const;
    bool HasMast(int mast) const;
    int IsSquareRigged(int mast) const;
    bool HasExtraSquareSail(int mast) const;
    bool HasExtraLateenSail(int mast) const;
    int GetBowFitting() const;
    int GetSternFitting() const;
    int CountCabins(int kind) const;
    int CountMasts() const;

    int GetMaxDurability() const;
    int GetMainSquareSailPower() const;
    int GetForeMizzenSquareSailPower() const;
    int GetMainLateenSailPower() const;
    int GetForeMizzenLateenSailPower() const;
    // The sail power an automatic battle uses: the four powers summed, / 8.
    int GetBattleSailPower() const;
    int GetRowingPower() const;
    int GetSailCrew() const;
    int GetGunCrew() const;
    int GetRowerCrew() const;
    int GetRequiredSailors() const;
    int GetMaxSailors() const;

    int GetGunPowerWithFigurehead() const;
    int GetBroadsideFactor() const;
    int GetBroadsidePower() const;
    int GetGunCount() const;

    // Durability := current + n within 0 and the maximum.
    void AddDurability(int n);
    // Sailors := current + n, at least 0, and for n > 0 at most the maximum.
    void AddSailors(int n);

protected:
    // The record's value from the type's value, the extras and the gun value.
    std::uint32_t ComputeRecordValue() const;
};

// Counts the changes to the designs of the ship records (types, rigs, fittings, cabins): what is
// worked out from designs (a fleet's sail power) may be kept while it stays the same. Never 0.
std::uint32_t GetShipDesignGeneration();
void NoteShipDesignChange();
// The same for the ship records' durability and sailors.
std::uint32_t GetShipConditionGeneration();
void NoteShipConditionChange();

// The ship a reference names (ResolveShipRef) as a ship object; none for other kinds or numbers.
CShipObject* ResolveShipObject(ShipRef ref);
// The cabin position a mast stands at (the enhanced edition's masts at 0-2, the base edition's
// at 0, 2 and 3); 32 for anything but a mast.
int GetMastPostSlot(int mast);
// The mast standing at a cabin position; 4 for a position without one.
int GetMastOfPosition(int position);
// "糧食" or "水".
std::string GetSupplyName(bool food);

}  // namespace nv7
