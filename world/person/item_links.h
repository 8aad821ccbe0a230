#pragma once
// What an item asks of the tables that can hold it or reward its finder: persons' equipment,
// ships' figureheads, the hero's force, the event flags. The defaults answer from the world's
// tables; tests bind their own links to watch an item's calls.

namespace nv7 {

class CItemLinks {
public:
    virtual ~CItemLinks() = default;

    // The first person whose equipment holds the item; -1 for none.
    virtual int FindEquippingPerson(int item);
    // Empties the person's equipment slot that holds the item.
    virtual void RemoveFromPerson(int person, int item);
    // The slot 0-4 the person would put the item into (with `replace`, a taken slot of the
    // item's sort may be given up); 6 when there is none.
    virtual int ChooseSlot(int person, int item, bool replace);
    virtual void PutInSlot(int person, int slot, int item);
    // The first ship in use whose figurehead is the code; -1 for none.
    virtual int FindShipWithFigurehead(int code);
    virtual void RemoveFigurehead(int ship);
    virtual void SetFigurehead(int ship, int code);
    // The hero being played.
    virtual int GetHero();
    // Adds power to the hero's force in a sea area; the rise actually made (0 at the limit).
    virtual int AddHeroAreaPower(int seaArea, int amount);
    virtual void AddHeroMoney(long long amount);
    virtual void SetEventFlag(int flag);
};

CItemLinks& GetItemLinks();
// Binds the links (null: the defaults); returns the previous binding.
CItemLinks* BindItemLinks(CItemLinks* links);

}  // namespace nv7
