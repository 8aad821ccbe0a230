#pragma once
// What the crew of the hero's fleet says about its sea events: the lines (one message id per
// personality of the speaker, -1 for a personality that falls back to the first), the hero's own
// replies (one id per hero) and the ways they are spoken.

#include <array>
#include <initializer_list>

#include "edition/edition.h"
#include "world/presenter.h"

namespace nv7 {

class CFleet;

namespace sea_lines {

// The base edition numbers the lines from the hero attacked by mutineers to the enemy fleet at
// war (612-693 here) in free stretches of its own message file, where its numbers hold its
// plaza's lines.
using Line = std::array<int, 9>;
using Args = std::initializer_list<MessageArg>;

// Weather turning into a storm or a blizzard.
inline constexpr Line kStormRises{409, -1, 410, 411, 412, 413, 414, -1, -1};
inline constexpr Line kBlizzardRises{415, -1, 416, -1, 417, 418, 419, -1, -1};
// Sightings and troubles as an event starts.
inline constexpr Line kScurvy{420, -1, 421, 422, 423, 424, 425, 426, 427};
inline constexpr Line kRats{428, 429, 430, 431, 432, 433, 434, 435, 436};
inline constexpr Line kStormSighted{437, 438, 439, 440, 441, 442, 443, -1, 444};
inline constexpr Line kAurora{445, -1, 446, 447, 448, 449, 450, -1, -1};
inline constexpr Line kFog{451, 452, 453, 454, 455, 456, 457, 458, 459};
inline constexpr Line kSquidOrFish{460, 461, 462, 463, -1, 464, 465, -1, 466};
inline constexpr Line kSeaMonster{467, 468, 469, 470, -1, -1, 471, -1, 472};
inline constexpr Line kMermaidLookout{473, 474, 475, 476, 477, 478, 479, 480, 481};
inline constexpr Line kMermaidDeck{482, 483, 484, 485, 486, 487, 488, 489, 490};
inline constexpr Line kFoamLookout{491, 492, 493, -1, 494, 495, 496, -1, 497};
inline constexpr Line kFoamFirstMate{498, 499, 500, 501, -1, -1, 502, 503, -1};
inline constexpr Line kFoamFirstMateAgain{505, 506, 507, 508, 509, 510, 511, -1, 512};
inline constexpr Line kDangerSighted{520, -1, 521, -1, 522, 523, 524, 525, 526};
inline constexpr Line kEpidemic{527, -1, 528, 529, 530, 531, 532, -1, 533};
inline constexpr Line kCalm{534, 535, 536, 537, 538, 539, 540, 541, 542};
inline constexpr Line kSharks{543, -1, 544, 545, 546, 547, 548, 549, 550};
// Chaos and mutiny.
inline constexpr Line kChaos{552, 553, 554, 555, 556, 557, 558, -1, 559};
inline constexpr Line kMutiny{561, 562, 563, 564, 565, 566, 567, 568, 569};
inline constexpr Line kAssaultMovesIn{570, 571, 572, 573, 574, 575, 576, -1, 577};
// The base edition's 579-602 are the sea-area scene's refusals of an automatic move.
inline constexpr Line kMutinySuppressed = edition::kIsBase
                                              ? Line{106, 109, 110, 115, 116, 117, 122, 123, 124}
                                              : Line{579, 580, 581, 582, 583, 584, 585, 586, 587};
inline constexpr Line kNobodyToSuppress = edition::kIsBase
                                              ? Line{166, 170, 178, 182, 184, 190, 194, -1, 198}
                                              : Line{588, 589, 590, 591, 592, 593, 594, -1, 595};
inline constexpr Line kHeroAttackReported =
    edition::kIsBase ? Line{2518, 2519, 2520, 2521, -1, 2522, 2523, 2524, 2525}
                     : Line{612, 613, 614, 615, -1, 616, 617, 618, 619};
inline constexpr Line kCookCalms = edition::kIsBase
                                       ? Line{2526, -1, 2527, 2528, 2529, 2530, 2531, 2532, 2533}
                                       : Line{620, -1, 621, 622, 623, 624, 625, 626, 627};
// A leak in the flagship (its carpenter) or in another ship (its captain).
inline constexpr Line kLeakCarpenter =
    edition::kIsBase ? Line{2535, 2536, 2537, -1, 2538, 2539, 2540, 2541, 2542}
                     : Line{629, 630, 631, -1, 632, 633, 634, 635, 636};
inline constexpr Line kLeakCaptain = edition::kIsBase
                                         ? Line{2460, -1, 2461, -1, 2462, 2463, 2464, -1, 2465}
                                         : Line{637, -1, 638, -1, 639, 640, 641, -1, 642};

// The hero's lines: the first id, followed by one id for each further hero.
// base-wording: 516
inline constexpr int kHeroReplyToSighting = 513;
inline constexpr int kHeroConciliates = edition::kIsBase ? 254 : 596;
inline constexpr int kHeroAttacked = 605;
// Single messages.
inline constexpr int kHeroWondersAtFoam = 504;
inline constexpr int kSailorChaos = 551;
inline constexpr int kSailorMutiny = 560;
inline constexpr int kSailorSuppressed = 578;
inline constexpr int kSailorStocksGone = 603;
inline constexpr int kSailorTurnsOnHero = 604;
inline constexpr int kSailorCalmed = edition::kIsBase ? 2534 : 628;
inline constexpr int kSailorExhausted = edition::kIsBase ? 2122 : 668;

// The speaker chosen for the ship post says the line.
void PostSays(int post, const Line& line, Args args = {});
// Announcing: the post's line, and then its holder (when there is one) gains second experience.
void PostAnnounces(int post, const Line& line, int second, Args args = {});
// The person says the line picked for his personality; nothing for the none person.
void PersonSays(int person, const Line& line, Args args = {});
// The generic sailor of the fleet says the message.
void SailorSays(const CFleet& fleet, int id);
// The player says the message / the hero's line that starts at `first`.
void HeroSays(int id);
void HeroSaysLine(int first);
// The sound of a creature sighted.
void PlayCreatureSound();

}  // namespace sea_lines
}  // namespace nv7
