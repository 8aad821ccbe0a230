/*
 * Holds the village records and a 32-bit mask with one known bit per village. The constructor
 * fills the records from the built-in table, and a new game, a save or a load touches the mask
 * alone. A record keeps no known flag: its IsKnown and SetKnown go through the world's village
 * table with its own index, so they must not be called while the world is still being constructed.
 */
#include "world/town/village_element.h"

#include "world/save/save_data_file.h"
#include "world/world.h"
#include "worlddata/item_tables.h"

namespace nv7 {

namespace {
constexpr std::int32_t kCoverUnit = 16;
// With 24 villages this is 0x00FFFFFF. The shift needs kCount to stay below 32.
constexpr std::uint32_t kVillageBits = (1u << CVillageElement::kCount) - 1;
}  // namespace

LocatorHandle CVillage::GetLocatorHandle() const {
    return EncodeLocatorHandle(static_cast<int>(LocatorKind::Village), GetIndex());
}

void CVillage::Set(const char* name, SWorldPoint position, const std::int32_t (&covers)[8],
                   int seaArea, int grade) {
    m_name = name ? name : "";
    m_position = position;
    // The eight values are two groups of x, y, width and height. A group {3, 5, 2, 1} is stored as
    // {48, 80, 32, 16}; the village position is stored unscaled.
    for (std::size_t i = 0; i < m_covers.size(); ++i)
        m_covers[i] = covers[i] * kCoverUnit;
    m_seaArea = seaArea;
    m_grade = grade;
}

bool CVillage::IsKnown() const {
    return GetVillageTable().IsKnown(GetIndex());
}

void CVillage::SetKnown(bool known) {
    GetVillageTable().SetKnown(GetIndex(), known);
}

bool CVillage::GetMapCover(int which, SWorldPoint& position, SWorldPoint& size) const {
    if (which < 0 || which > 1) return false;
    // Cover 0 starts at element 0 and cover 1 at element 4.
    const auto* r = &m_covers[static_cast<std::size_t>(which) * 4];
    // The width alone decides; on false the output arguments keep their old values.
    if (r[2] <= 0) return false;
    position = {r[0], r[1]};
    size = {r[2], r[3]};
    return true;
}

CVillageElement::CVillageElement() {
    for (int i = 0; i < kCount; ++i) {
        const auto& seed = generated::kVillages[i];
        m_villages[i].Set(seed.name, {seed.x, seed.y}, seed.covers, seed.seaArea, seed.grade);
    }
}

void CVillageElement::SetKnown(int village, bool known) {
    // The none value 25 falls outside the range too, so setting it changes nothing.
    if (village < 0 || village >= kCount) return;
    const std::uint32_t bit = 1u << village;
    m_knownMask = known ? (m_knownMask | bit) : (m_knownMask & ~bit);
}

void CVillageElement::NewGame(const SGameSeed& seed) {
    (void)seed;
    // Names, positions and covers stay as the constructor set them.
    m_knownMask = 0;
}

bool CVillageElement::Save(CSaveDataFile& file) {
    return file.Transfer(m_knownMask);
}

bool CVillageElement::Load(CSaveDataFile& file) {
    // The mask is checked below even when the transfer fails. A mask of 0x01000005 marks the file
    // damaged and becomes 0x00000005, while the return value still reports only the transfer.
    const bool ok = file.Transfer(m_knownMask);
    // Bits above the last village name nothing; a file that sets them is damaged.
    if ((m_knownMask & ~kVillageBits) != 0) {
        file.MarkDamaged();
        m_knownMask &= kVillageBits;
    }
    return ok;
}

}  // namespace nv7
