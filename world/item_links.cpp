/*
 * Supplies do-nothing defaults for the links from items to persons, ships and the hero, and holds
 * the one binding through which callers reach them. Searches answer -1 and changes are dropped,
 * while GetHero still asks the bound game context.
 */
#include "world/item_links.h"

#include "world/game_context.h"
#include "world/world_services.h"

namespace nv7 {

namespace {
CItemLinks g_defaultLinks;
// Not owned: a bound object must outlive its binding. Null selects the defaults above.
CItemLinks* g_links = nullptr;
}  // namespace

int CItemLinks::FindEquippingPerson(int item) {
    (void)item;
    return -1;
}
void CItemLinks::RemoveFromPerson(int person, int item) {
    (void)person;
    (void)item;
}
int CItemLinks::ChooseSlot(int person, int item, bool replace) {
    (void)person;
    (void)item;
    (void)replace;
    return 6;
}
void CItemLinks::PutInSlot(int person, int slot, int item) {
    (void)person;
    (void)slot;
    (void)item;
}
int CItemLinks::FindShipWithFigurehead(int code) {
    (void)code;
    return -1;
}
void CItemLinks::RemoveFigurehead(int ship) {
    (void)ship;
}
void CItemLinks::SetFigurehead(int ship, int code) {
    (void)ship;
    (void)code;
}
int CItemLinks::GetHero() {
    return GetGameContext().CurrentHero();
}
int CItemLinks::AddHeroAreaPower(int seaArea, int amount) {
    (void)seaArea;
    (void)amount;
    return 0;
}
void CItemLinks::AddHeroMoney(long long amount) {
    (void)amount;
}
void CItemLinks::SetEventFlag(int flag) {
    (void)flag;
}

CItemLinks& GetItemLinks() {
    return g_links ? *g_links : g_defaultLinks;
}

// Returns the earlier binding, possibly null, so a caller can put it back later.
CItemLinks* BindItemLinks(CItemLinks* links) {
    CItemLinks* previous = g_links;
    g_links = links;
    return previous;
}

}  // namespace nv7
