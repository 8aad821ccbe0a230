#pragma once
// What the town screen and the facilities share about the town the hero's fleet lies in: the
// current town, the refusal of a town the hero's force attacked, the information panel (name,
// kind, culture, degrees, condition, influence shares, products or the fleet's fatigue and ships),
// the stand-alone panel view the route maps show, and the choice and drawing of town pictures.
//
// Every town number is checked: a number outside the town table (the fleet at sea gives the
// table's none value) draws nothing and answers none, and a picture missing from its pack
// draws nothing.

#include <cstdint>

#include "core/rect.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

class CTown;
class CSurface;
class CSurfaceBase;

// The record of the town the hero's fleet lies in; none at sea.
CTown* GetCurrentTown();
// Its number; the town table's none value at sea.
int GetCurrentTownIndex();
// 1, after saying so, when the hero's force attacked the current town; else 0.
int TownRefusesVisit();

// The panel's colours.
inline constexpr ColorRef kPanelWhite = MakeColorRef(255, 255, 255);
inline constexpr ColorRef kPanelRed = MakeColorRef(255, 0, 0);
inline constexpr ColorRef kPanelYellow = MakeColorRef(255, 255, 0);
inline constexpr ColorRef kPanelOrange = MakeColorRef(255, 192, 0);
inline constexpr ColorRef kPanelCyan = MakeColorRef(0, 255, 255);

// The colour of an influence slot's row: red for a force at war with the hero's force, yellow
// for a full share, orange for the hero force's head force (the enhanced edition), else white.
ColorRef InfluenceRowColour(int force, int share);

// Draws the panel of the town onto a 144 x 480 surface; fleetMode 1 lists the hero fleet's
// fatigue and ships in place of the town's special products.
void DrawTownInformation(CSurface& surface, int town, bool withBackground, bool fleetMode);
// The home-fleet markers of the town's influence slots, their left edge at x.
void DrawHomeFleetMarkers(const CTown* town, CSurface& surface, int x);

// The panel as a view of its own, drawn once at creation.
class CTownInformationView : public CSurfaceSpriteView {
public:
    static constexpr int kWidth = 144;
    static constexpr int kHeight = 480;

    int Create(int town, std::uint32_t layer, SPoint position, int id, CView* parent);
    int IsModal() override { return 1; }
    int GetTown() const { return town_; }

private:
    int town_ = -1;
};

// Town pictures: entries of TownGrp.NV7.
inline constexpr const char* kTownPicturePack = "TownGrp.NV7";
bool IsTownDeveloped(const CTown& town);
// A town's first picture; a city shows the next one everywhere but at the exchange, the shipyard
// and the harbour.
int GetTownPictureBase(const CTown& town);
int GetTownPictureNumber(const CTown& town, int facility);
// The base program numbers its pictures by its own table: two for each town with pictures of its
// own, one shared by each range of towns, and one for every other town.
int BaseEditionTownPicture(int town);
// The town's picture for the facility drawn into the target (none for a rectangle: the whole
// surface, the whole picture); nothing, and false, when the entry is missing.
bool DrawTownPicture(CSurfaceBase& target, const CTown& town, int facility,
                     const SRect* dest = nullptr, const SRect* source = nullptr);

}  // namespace nv7
