/*
 * Sets up each culture from the generated tables at a new game and then serves its prices, which
 * may change during play. Only the prices go through the save; sea area and traits come from
 * NewGame alone.
 */
#include "world/town/culture_element.h"

#include <algorithm>

#include "world/save/save_data_file.h"
#include "worlddata/item_tables.h"
#include "worlddata/world_tables.h"

namespace nv7 {

// The name is not held in the record but read from the generated table by index.
std::string CCulture::GetName() const {
    return generated::kCultures[GetIndex()].name;
}

void CCulture::NewGame(const SGameSeed& seed) {
    (void)seed;
    const auto& fixed = generated::kCultures[GetIndex()];
    m_seaArea = fixed.seaArea;
    m_trait0 = fixed.trait0;
    m_trait1 = fixed.trait1;
    // The base edition's goods are the first of the authored list.
    for (std::size_t g = 0; g < m_prices.size(); ++g)
        m_prices[g] = generated::kCulturePrices[GetIndex()][g];
}

int CCulture::GetPrice(int good) const {
    if (good < 0 || good >= edition::kTradeGoodCount) return 0;
    return m_prices[static_cast<std::size_t>(good)];
}

// The clamp comes before the narrowing to 16 bits: 70000 is stored as 65535, where a bare cast
// would wrap to 4464.
void CCulture::SetPrice(int good, int price) {
    if (good < 0 || good >= edition::kTradeGoodCount) return;
    m_prices[static_cast<std::size_t>(good)] =
        static_cast<std::uint16_t>(std::clamp(price, 0, 65535));
}

bool CCulture::Save(CSaveDataFile& file) {
    bool ok = true;
    for (auto& price : m_prices)
        ok = file.Transfer(price) && ok;
    return ok;
}

bool CCulture::Load(CSaveDataFile& file) {
    return Save(file);  // one path: Transfer reads on a load
}

void CCultureElement::NewGame(const SGameSeed& seed) {
    m_cultures.NewGameAll(seed);
}

bool CCultureElement::Save(CSaveDataFile& file) {
    m_cultures.SaveAll(file);
    return true;
}

bool CCultureElement::Load(CSaveDataFile& file) {
    m_cultures.LoadAll(file);
    return true;
}

}  // namespace nv7
