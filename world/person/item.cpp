/*
 * Tracks where an item is and moves it from one holder to the next. The holder is not stored in
 * one field: it is spread over the flags, the town byte and, behind the item links, the persons'
 * slots and the ships' figureheads. GetOwner therefore tests these marks in a fixed order, and
 * MoveToOwner clears the old one before it writes the new one. Discover builds on that move and
 * adds the reward. Only the town and the flags go through a save file, so name, kind, value and
 * position must already be set when a load runs.
 */
#include "world/person/item.h"

#include <algorithm>

#include "core/ring_string.h"
#include "world/data/dll_manager.h"
#include "world/game_seed.h"
#include "world/person/fixed_items.h"
#include "world/person/item_links.h"
#include "world/presenter.h"
#include "world/save/save_data_file.h"
#include "world/save/system_data.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr std::array<std::string_view, 13> kKindNames = {
    "原產物", "航海用品", "武器",         "防具",     "裝備品", "船首像",   "神秘小物件",
    "禮物",   "霸者之證", "霸者之證地圖", "遺跡地圖", "紀念品", "寶物地圖",
};
constexpr std::array<std::string_view, 11> kBaseKindNames = {
    "原產物",     "航海用品",   "武器",     "防具", "人物裝備品", "船首像",
    "艦隊裝備品", "女性的渴望", "霸者之證", "地圖", "遺跡的地圖",
};

// Items that are figureheads, in code order.
constexpr int kFirstFigurehead = 114;
constexpr int kFigureheadRunLength = 10;
// These continue the codes after the run of ten: items 114-123 are codes 0-9, then item 199 is
// code 10 and item 200 is code 11. The base edition skips them in both directions.
constexpr std::array<int, 2> kLateFigureheads = {199, 200};

// The event flag set when a product first reaches the store.
constexpr int kProductStoredFlag = 29;
constexpr int kMessageFindPower = 298;

}  // namespace

std::string_view GetItemKindName(int kind) {
    if (kind < 0 || kind >= edition::kItemKindCount) return {};
    if constexpr (edition::kIsBase) {
        return kBaseKindNames[static_cast<std::size_t>(kind)];
    } else {
        return kKindNames[static_cast<std::size_t>(kind)];
    }
}

int FigureheadOfItem(int item) {
    if (item >= kFirstFigurehead && item < kFirstFigurehead + kFigureheadRunLength)
        return item - kFirstFigurehead;
    if constexpr (!edition::kIsBase) {
        for (std::size_t i = 0; i < kLateFigureheads.size(); ++i) {
            if (item == kLateFigureheads[i]) return kFigureheadRunLength + static_cast<int>(i);
        }
    }
    return edition::kFigureheadNone;
}

int ItemOfFigurehead(int code) {
    if (code >= 0 && code < kFigureheadRunLength) return kFirstFigurehead + code;
    if constexpr (!edition::kIsBase) {
        if (code >= kFigureheadRunLength &&
            code < kFigureheadRunLength + static_cast<int>(kLateFigureheads.size()))
            return kLateFigureheads[static_cast<std::size_t>(code - kFigureheadRunLength)];
    }
    return edition::kItemNone;
}

void CopyBig5Name(char* to, std::size_t size, std::string_view text) {
    if (!to || size == 0) return;
    std::size_t n = 0;
    while (n < text.size() && text[n] != '\0') {
        const auto lead = static_cast<unsigned char>(text[n]);
        // A byte from 0x81 to 0xFE opens a two-byte Big5 character, which is taken whole or not at
        // all. In a field of 24 with 22 bytes taken, another such character would need 24 of the
        // 23 usable bytes, so the copy ends at 22.
        const std::size_t width = lead >= 0x81 && lead <= 0xFE ? 2 : 1;
        if (n + width > size - 1 || n + width > text.size()) break;
        n += width;
    }
    // The whole field is zeroed, so nothing of a longer earlier name stays behind the terminator.
    std::fill(to, to + size, '\0');
    std::copy_n(text.data(), n, to);
}

std::string CItem::GetName() const {
    return std::string(m_name.data(), std::find(m_name.begin(), m_name.end(), '\0'));
}

LocatorHandle CItem::GetLocatorHandle() const {
    return EncodeLocatorHandle(static_cast<int>(LocatorKind::Item), GetIndex());
}

void CItem::SetFromFixed(const SFixedItemRecord& r) {
    // A string_view must not be built from a null pointer, so a null name becomes the empty text.
    CopyBig5Name(m_name.data(), m_name.size(), r.name ? std::string_view(r.name) : "");
    m_value = r.value;
    m_x = r.x;
    m_y = r.y;
    m_kind = r.kind;
    m_seaArea = r.seaArea;
    m_post = r.post;
    m_effect = r.effect;
    m_town = r.town;
    m_flags = r.flags;
}

void CItem::NewGame(const SGameSeed& seed) {
    if constexpr (!edition::kIsBase) {
        // The world data library of the new game, when one is loaded; the same records are
        // built in for a set-up without one.
        if (seed.library != nullptr && seed.library->IsLoaded()) {
            if (const std::uint8_t* record = seed.library->GetFixItem(GetIndex())) {
                SetFromFixed(ParseFixedItemRecord(record));
                return;
            }
        }
    }
    // Also reached when a loaded library has no record for this index.
    SetFromFixed(GetFixedItemRecord(seed.hero >= 4 ? 1 : 0, GetIndex()));
}

template <class Self>
bool CItem::Transfer(Self& self, CSaveDataFile& file) {
    bool ok = file.TransferIndex(self.m_town, edition::kTownCount, edition::kTownNone);
    // The transfer stands before "&& ok", so the flags are still read or written after a failed
    // town and the file position stays in step.
    ok = file.Transfer(self.m_flags) && ok;
    return ok;
}

bool CItem::Save(CSaveDataFile& file) {
    return Transfer(*this, file);
}

bool CItem::Load(CSaveDataFile& file) {
    return Transfer(*this, file);
}

SItemOwner CItem::GetOwner() const {
    // The order settles items that carry several marks: store wins over lent, and lent over a
    // town. The links are asked last, and only for kinds that a person or a ship can hold.
    if (IsInStore()) return {SItemOwner::Store, 0};
    if (IsLent()) return {SItemOwner::Lent, 0};
    if (m_town != edition::kTownNone) return {SItemOwner::Town, m_town};
    CItemLinks& links = GetItemLinks();
    if (m_kind >= 2 && m_kind <= 4) {
        const int person = links.FindEquippingPerson(GetIndex());
        if (person >= 0) return {SItemOwner::Person, person};
    }
    if (m_kind == 5) {
        const int code = FigureheadOfItem(GetIndex());
        const int ship = code == edition::kFigureheadNone ? -1 : links.FindShipWithFigurehead(code);
        if (ship >= 0) return {SItemOwner::Ship, ship};
    }
    // A found item without a holder is nowhere, even if its in-world flag is still set.
    if (IsFound() || !IsInWorld()) return {SItemOwner::Nowhere, 0};
    return {SItemOwner::World, 0};
}

int CItem::MoveToOwner(const SItemOwner& owner, int slot, bool replace) {
    CItemLinks& links = GetItemLinks();
    // The new owner's acceptance comes first, so a refused move leaves the item where it was.
    const int code = FigureheadOfItem(GetIndex());
    switch (owner.kind) {
        case SItemOwner::Person:
            if (slot == kAnySlot) slot = links.ChooseSlot(owner.index, GetIndex(), replace);
            // ChooseSlot answers 6 when no slot will do, which fails this range test just as a bad
            // slot from the caller does.
            if (slot < 0 || slot >= 5) return 0;
            break;
        case SItemOwner::Ship:
            if (m_kind != 5 || code == edition::kFigureheadNone) return 0;
            break;
        case SItemOwner::Store:
        case SItemOwner::Lent:
        case SItemOwner::Town:
        case SItemOwner::World:
        case SItemOwner::Nowhere:
            break;
        default:
            return 0;
    }

    // Must be read before the flags and the town are cleared below, because GetOwner works from
    // them. Persons and ships keep their hold in their own tables, so the links have to release it
    // there.
    const SItemOwner from = GetOwner();
    if (from.kind == SItemOwner::Person) links.RemoveFromPerson(from.index, GetIndex());
    if (from.kind == SItemOwner::Ship) links.RemoveFigurehead(from.index);
    SetInStore(false);
    SetLent(false);
    m_town = static_cast<std::uint8_t>(edition::kTownNone);

    switch (owner.kind) {
        case SItemOwner::Store:
            SetInStore(true);
            GetSystemData().SetItem(GetIndex());
            if (m_kind == 0) links.SetEventFlag(kProductStoredFlag);
            break;
        case SItemOwner::Lent:
            SetLent(true);
            break;
        case SItemOwner::Person:
            links.PutInSlot(owner.index, slot, GetIndex());
            break;
        case SItemOwner::Ship:
            links.SetFigurehead(owner.index, code);
            break;
        case SItemOwner::Town:
            m_town = static_cast<std::uint8_t>(owner.index);
            break;
        case SItemOwner::World:
            SetInWorld(true);
            break;
        // Only Nowhere arrives here; unknown kinds were refused in the first switch.
        default:
            SetInWorld(false);
            break;
    }
    return 1;
}

void CItem::Discover() {
    // The found flag is never cleared in this class's own moves, so the reward is given at most
    // once.
    if (IsFound()) return;
    SetFlag(kFound, true);
    SetInWorld(false);
    MoveToOwner({SItemOwner::Store, 0});
    if (m_seaArea > 6) return;
    CItemLinks& links = GetItemLinks();
    // A value of 50000 gives 25 power, doubled to 50 for heroes 0 and 5; a value below 2000 gives
    // 0 and ends without a message. Sea areas above 6 left before this point, since they have no
    // power to raise.
    int gain = static_cast<int>(m_value / 2000);
    if constexpr (!edition::kIsBase) {
        const int hero = links.GetHero();
        if (hero == 0 || hero == 5) gain *= 2;
    }
    if (gain <= 0) return;
    const int rose = links.AddHeroAreaPower(m_seaArea, gain);
    if (rose > 0) {
        const MessageArg args[] = {std::string_view(FullWidthNumber(gain))};
        GetPresenter().ShowMessageId(kMessageFindPower, args);
    }
}

}  // namespace nv7
