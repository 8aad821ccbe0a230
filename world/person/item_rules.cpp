/*
 * Checks the built-in item records of each world in the edition and appends one line of text per
 * broken rule, going on after a fault so that one run reports them all. Within a world it first
 * tests every record by itself, then the proofs of the hero groups, then the items offered by town
 * persons and, for world 1, the start equipment. It changes nothing but the list, so a list that
 * did not grow means that the rules hold.
 */
#include "world/person/item_rules.h"

#include <cstring>

#include "edition/edition.h"
#include "world/person/fixed_items.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/zodiac.h"

namespace nv7 {

namespace {

// Given to person 19 at the start of heroes 4-6: it must be something a person can equip.
constexpr int kStartEquipment = 32;
constexpr int kProofKind = 8;

void Problem(std::vector<std::string>& problems, int world, int item, const std::string& text) {
    problems.push_back("world " + std::to_string(world) + " item " + std::to_string(item) + ": " +
                       text);
}

}  // namespace

void CheckFixedItems(std::vector<std::string>& problems) {
    const int worlds = edition::kIsBase ? 1 : 2;
    for (int world = 0; world < worlds; ++world) {
        for (int n = 0; n < edition::kItemCount; ++n) {
            const SFixedItemRecord r = GetFixedItemRecord(world, n);
            // The null test must come before the two reads of the text. A name may have at most 23
            // bytes, as the field of 24 also holds the terminator.
            if (r.name == nullptr || r.name[0] == '\0' || std::strlen(r.name) >= CItem::kNameSize)
                Problem(problems, world, n, "name empty or longer than the name field");
            if (r.kind >= edition::kItemKindCount) Problem(problems, world, n, "kind out of range");
            const bool figurehead = FigureheadOfItem(n) != edition::kFigureheadNone;
            // Catches both mismatches: a figurehead item of another kind, and a kind 5 item that
            // FigureheadOfItem gives no code.
            if ((r.kind == 5) != figurehead)
                Problem(problems, world, n,
                        figurehead ? "figurehead item not of kind 5"
                                   : "kind 5 without a figurehead code");
            // 8 is allowed beside 0-6; 7 is reported.
            if (r.seaArea > 6 && r.seaArea != 8)
                Problem(problems, world, n, "sea area out of range");
            if (r.town >= edition::kTownCount && r.town != edition::kTownNone)
                Problem(problems, world, n, "town out of range");
            if (r.post > 24) Problem(problems, world, n, "related post out of range");
        }
        const int heroes[] = {0, 4};
        for (const int hero : heroes) {
            if (edition::kIsBase && hero != 0) continue;
            // True for hero 0 in world 0 and for hero 4 in world 1.
            const bool ownWorld = (hero >= 4) == (world == 1);
            for (int k = 0; k < CItemElement::kProofCount; ++k) {
                const int item = CItemElement::ProofItem(hero, k);
                const SFixedItemRecord r = GetFixedItemRecord(world, item);
                if (r.kind != kProofKind) Problem(problems, world, item, "proof not of kind 8");
                if (r.seaArea != k) Problem(problems, world, item, "proof in the wrong sea area");
                // The reserved flag must be the opposite of ownWorld, so equality is the fault. In
                // world 0, item 192 is not an own proof; with the flag unset, false equals false
                // and the line is added.
                if (edition::kItemReservedFlag != 0 &&
                    ((r.flags & edition::kItemReservedFlag) != 0) == ownWorld)
                    Problem(problems, world, item,
                            ownWorld ? "own proof reserved" : "other world's proof not reserved");
                for (int place = 0; place < 8; ++place) {
                    const auto at = GetProofPlace(k, place);
                    // GetProofPlace answers (0, 0) outside its table, so a coordinate that is not
                    // positive marks a missing place.
                    if (at[0] <= 0 || at[1] <= 0)
                        Problem(problems, world, item,
                                "proof place " + std::to_string(place) + " missing");
                }
            }
        }
        for (int town = 0; town < edition::kTownCount; ++town) {
            const auto record = FindTownPersonItem(town);
            if (!record) continue;
            const SFixedItemRecord r = GetFixedItemRecord(world, record->item);
            // The range is tested after the record was fetched, which works because a number
            // outside the table yields an empty record.
            if (record->item >= edition::kItemCount || r.kind == kProofKind ||
                (edition::kItemReservedFlag != 0 && (r.flags & edition::kItemReservedFlag)))
                Problem(problems, world, record->item, "town person's item not on offer");
        }
        if (world == 1) {
            const SFixedItemRecord r = GetFixedItemRecord(world, kStartEquipment);
            if (r.kind < 2 || r.kind > 4)
                Problem(problems, world, kStartEquipment, "start equipment not equipable");
        }
    }
}

}  // namespace nv7
