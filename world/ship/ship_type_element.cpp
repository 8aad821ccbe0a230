/*
 * Fills the hull types from the built-in data at a new game and answers for them afterwards. Saves
 * carry only the area mask, so a load leaves the other fields as NewGame set them, and the
 * built-in data has to be in place for a loaded game too.
 */
#include "world/ship/ship_type_element.h"

#include "world/save/save_data_file.h"
#include "world/ship/ship_data.h"

namespace nv7 {

void CShipType::NewGame(const SGameSeed& seed) {
    (void)seed;
    const SBuiltInShipType* fixed = GetBuiltInShipType(GetIndex());
    // An index without built-in data keeps the fields it had.
    if (fixed == nullptr) return;
    m_name = fixed->name;
    m_sizeClass = fixed->sizeClass;
    m_durability = fixed->durability;
    m_value = fixed->value;
    m_rigs = fixed->design.rigs;
    m_fittings = fixed->design.fittings;
    m_cabins = fixed->design.cabins;
    m_gunType = fixed->design.gunType;
    m_yardLevel = fixed->yardLevel;
    m_areaMask = fixed->areaMask;
}

// Save and Load both come here, which keeps the written and the read layout identical.
bool CShipType::TransferFields(CSaveDataFile& file) {
    return file.Transfer(m_areaMask);
}

int CShipType::GetRig(int mast) const {
    if (mast < 0 || mast >= kMastCount) return 0;
    return m_rigs[static_cast<std::size_t>(mast)];
}

int CShipType::GetCabinKind(int position) const {
    if (position < 0 || position >= kCabinPositionCount) return kNoCabinKind;
    return m_cabins[static_cast<std::size_t>(position)];
}

void CShipTypeElement::NewGame(const SGameSeed& seed) {
    m_types.NewGameAll(seed);
}

bool CShipTypeElement::Save(CSaveDataFile& file) {
    m_types.SaveAll(file);
    return true;
}

bool CShipTypeElement::Load(CSaveDataFile& file) {
    m_types.LoadAll(file);
    return true;
}

// Only the first entries of `out`, as many as the returned count, are written; the rest keep their
// old contents.
int CShipTypeElement::ListTypesOfArea(
    int area, std::array<std::uint8_t, edition::kShipTypeCount>* out) const {
    if (area < 0 || area >= kSeaAreaNone) return 0;
    int count = 0;
    for (const CShipType& type : m_types) {
        if (!type.IsBuiltInArea(area)) continue;
        if (out != nullptr)
            (*out)[static_cast<std::size_t>(count)] = static_cast<std::uint8_t>(type.GetIndex());
        ++count;
    }
    return count;
}

}  // namespace nv7
