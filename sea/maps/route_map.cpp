/*
 * Shows the sea-area route map as a modal view and handles the commands of its buttons. Create
 * builds what lasts as long as the view (background, button faces, command bar), while ShowMapArea
 * builds what belongs to one area and ClearMapArea removes it again when the area changes. Button
 * ids arrive in OnChildCommand, go through DispatchCommand to a handler, and a handler's 0 ends
 * the modal run. RunSeaAreaMap wraps the whole life of a map in its own sprite screen. The
 * information screens are reached through one shared pointer, which may be null and is tested
 * before use.
 */
#include "sea/maps/route_map.h"

#include <algorithm>
#include <array>
#include <climits>

#include "core/format.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "game/play_menus.h"
#include "sea/maps/route_map_bars.h"
#include "sea/maps/sea_area_map_view.h"
#include "sea/ocean/ocean_info.h"
#include "ui/display/display_manager.h"
#include "ui/display/sprite_screen.h"
#include "ui/sprites/box_pictures.h"
#include "ui/text/surface_text_area.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/object.h"
#include "world/sea_area.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/upcalls.h"
#include "world/world.h"
#include "world/world_data.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr const char* kFramePack = "RouteFrm.nv7";
constexpr int kCrewViewLayer = 401;
// The title, place and date rectangles below all measure 144 by 16 like this surface; MakeBox
// creates each box at this size whatever rectangle it is shown at, so they must stay in step.
constexpr SRect kBoxSize{0, 0, 144, 16};
constexpr SRect kTitleRect{16, 48, 160, 64};
constexpr SRect kPlaceRect{480, 464, 624, 480};
constexpr SRect kDateRect{16, 464, 160, 480};
constexpr SPoint kMoneyAt{304, 4};
constexpr SRect kNextAreaRect{0, 48, 640, 480};
constexpr SRect kWorldButtonRect{496, 0, 624, 16};
constexpr SRect kTownPanelRect{496, 0, 640, 480};
constexpr SRect kTownCloseRect{88, 448, 136, 464};
constexpr ColorRef kMagenta = MakeColorRef(255, 0, 255);

// Neighbour buttons in the frame, north and then clockwise.
constexpr std::array<SRect, 8> kNeighbourRects{{{256, 0, 384, 16},
                                                {624, 16, 640, 144},
                                                {624, 152, 640, 280},
                                                {624, 288, 640, 416},
                                                {256, 416, 384, 432},
                                                {0, 288, 16, 416},
                                                {0, 152, 16, 280},
                                                {0, 16, 16, 144}}};

// Borrowed, not owned: whoever binds the screens must keep them alive until another pointer is
// bound.
CRouteMapScreens* g_screens = nullptr;

// A box of the frame: transparent, the text drawn on it.
std::unique_ptr<CSurfaceSprite> MakeBox(const SRect& at, std::uint32_t layer) {
    auto box = std::make_unique<CSurfaceSprite>();
    if (!box->Create({kBoxSize.right, kBoxSize.bottom})) return nullptr;
    // The fill comes before the key is set, so the whole box starts out in the key colour and only
    // what is drawn later is visible.
    box->FillRect(nullptr, box->ColorToPixel(kMagenta));
    box->SetColorKey(box->MatchColor({0, 0}, -1));
    box->Show(at, layer);
    return box;
}

// Takes the fill value from the box's own colour key, so clearing makes it fully transparent again
// without knowing which colour was chosen.
void ClearBox(CSurfaceSprite& box) {
    std::uint32_t key = 0;
    box.GetColorKey(&key);
    box.FillRect(nullptr, key);
    box.Invalidate();
}

// Draws over whatever is there; a box that is used again has to go through ClearBox first or the
// old text stays under the new.
void DrawCentred(CSurfaceSprite& box, const std::string& text) {
    CSurfaceTextArea area(&box);
    area.BeginDraw();
    area.FitToSurface();
    area.DrawCenteredLine(text.c_str());
    area.EndDraw();
    box.Invalidate();
}

// Leaves the pointer null, so dropping a box twice, or one that was never made, does nothing.
void DropBox(std::unique_ptr<CSurfaceSprite>& box) {
    if (!box) return;
    box->Hide();
    box->Release();
    box.reset();
}

std::string AreaName(int area) {
    const SSeaArea* record = GetSeaAreaRecord(area);
    return record != nullptr ? record->name : "";
}

// Result for handlers that ran another screen: if the game stopped being in the playing state
// meanwhile, this is 0 and the map closes too.
int PlayingAfter() {
    return CRouteMap::StillPlaying();
}

}  // namespace

// The panel of a town without the bound information view: an empty box. (Not in the anonymous
// namespace: the town panel's parts hold one.)
class CEmptyTownPanel final : public CSurfaceSpriteView {
public:
    int IsModal() override { return 1; }
    int OnChildCommand(CView*, int id, const STriggerState&) override {
        // Any child command closes the panel, with the button's id as the modal result.
        EndModal(id);
        return id;
    }
};

// Hands back the previous pointer so that a caller can bind its own screens for a while and then
// restore the old ones.
CRouteMapScreens* BindRouteMapScreens(CRouteMapScreens* screens) {
    CRouteMapScreens* previous = g_screens;
    g_screens = screens;
    return previous;
}

CRouteMapScreens* GetRouteMapScreens() {
    return g_screens;
}

// ---- the town panel ----

struct CRouteMapTownPanel::SParts {
    std::unique_ptr<CRectView> bound;
    CEmptyTownPanel empty;
    std::vector<std::unique_ptr<CSurfaceSpriteModelButton>> buttons;
    std::uint32_t layer = 0;
    // Points at either the bound view or the empty panel, set once in the constructor; the other
    // methods use it without asking which of the two it is.
    CView* view = nullptr;
};

CRouteMapTownPanel::CRouteMapTownPanel(int town, std::uint32_t layer)
    : parts_(std::make_unique<SParts>()) {
    parts_->layer = layer;
    // The empty panel is used both when no screens are bound and when they return no view for this
    // town.
    if (g_screens != nullptr) parts_->bound = g_screens->CreateTownInformationView(town, layer);
    if (parts_->bound) {
        parts_->view = parts_->bound.get();
    } else {
        parts_->empty.Create(layer, kTownPanelRect, 0, nullptr);
        DrawListBackground(&parts_->empty);
        parts_->view = &parts_->empty;
    }
}

// The buttons go first because they were created with the panel's view as their parent; the view
// itself is taken down only when none are left.
CRouteMapTownPanel::~CRouteMapTownPanel() {
    for (auto& button : parts_->buttons) {
        button->DeactivateView();
        button->Release();
    }
    parts_->buttons.clear();
    parts_->view->DeactivateView();
    if (parts_->bound) {
        parts_->bound->Detach();
    } else {
        parts_->empty.Release();
    }
}

CView& CRouteMapTownPanel::View() {
    return *parts_->view;
}

// The panel owns the button and the returned pointer is borrowed, good until the panel is
// destroyed. Later additions do not invalidate it, since a growing vector moves the owning
// pointers and not the buttons. Null means creation failed and nothing was added.
CView* CRouteMapTownPanel::AddTextButton(int id, const SRect& rect, const char* caption) {
    auto button = std::make_unique<CSurfaceSpriteStringButton>();
    if (!button->Create(parts_->layer + 1, rect, id, parts_->view, caption, true)) return nullptr;
    button->ActivateView();
    parts_->buttons.push_back(std::move(button));
    return parts_->buttons.back().get();
}

CView* CRouteMapTownPanel::AddCloseButton() {
    auto button = std::make_unique<CStandardGraphicalButton>();
    if (!button->Create(parts_->layer + 1, kTownCloseRect, 0, parts_->view, kInfoBoxPack, 1, -1, 0,
                        true))
        return nullptr;
    button->ActivateView();
    parts_->buttons.push_back(std::move(button));
    return parts_->buttons.back().get();
}

void CRouteMapTownPanel::Activate() {
    parts_->view->ActivateView();
}

int CRouteMapTownPanel::RunModal() {
    return parts_->view->RunModal(-1);
}

// ---- the map ----

CRouteMap::CRouteMap() = default;

CRouteMap::~CRouteMap() {
    Teardown();
}

int CRouteMap::StillPlaying() {
    return GetGameState() == GameState::Playing ? 1 : 0;
}

// Fails only if the base view cannot be created. Missing pictures or parts are tolerated: their
// pointers are reset or their steps skipped, and the map still opens.
int CRouteMap::Create(int area, std::uint32_t baseLayer, int id) {
    baseLayer_ = baseLayer;
    if (!CView::Create(id, nullptr)) return 0;
    // Set as soon as the base view exists, so that Teardown undoes everything from here on and
    // does nothing after a failed Create.
    built_ = true;
    if (background_.LoadIndexedImage(kFramePack, 0, 0, false)) background_.Show({}, 0);
    verticalFace_ = std::make_unique<CSurface>();
    horizontalFace_ = std::make_unique<CSurface>();
    // Both faces must be loaded before ShowMapArea, which hands them to the neighbour buttons; a
    // face that fails to load is passed on as null.
    if (!verticalFace_->LoadIndexedImage(kFramePack, 1, 0, false)) verticalFace_.reset();
    if (!horizontalFace_->LoadIndexedImage(kFramePack, 2, 0, false)) horizontalFace_.reset();
    ShowMapArea(area, baseLayer);
    commandBar_ = std::make_unique<CGeneralCommandView>();
    if (commandBar_->Create(this)) {
        BuildCommandButtons(*commandBar_);
        commandBar_->ActivateView();
    }
    return 1;
}

CView* CRouteMap::GetDefaultChild() {
    return commandBar_.get();
}

int CRouteMap::OnChildCommand(CView* /*child*/, int id, const STriggerState& /*trigger*/) {
    // Only 0 ends the modal run. A handler's 1 keeps the map open, and so does the -1 that
    // DispatchCommand gives for an id it does not know.
    const int keep = DispatchCommand(id);
    if (keep == 0) EndModal(id);
    return keep;
}

int CRouteMap::DispatchCommand(int id) {
    namespace rc = route_command;
    switch (id) {
        case rc::kPosts:
            return OnPostsCommand();
        case rc::kInformation:
            return OnInformationCommand();
        case rc::kCrew:
            return OnCrewCommand();
        case rc::kSystem:
            return OnSystemCommand();
        case rc::kEnterPort:
            return OnEnterPort();
        case rc::kSail:
            return OnSail();
        default:
            break;
    }
    // From here on ids are offsets into half-open ranges, so the bases in route_command must keep
    // their ascending order. For example, kFirstNeighbour + 2 means the neighbour in direction 2,
    // east, of the area now shown.
    if (id >= rc::kFirstNeighbour && id < rc::kWholeWorld) {
        const SSeaArea* shown = GetSeaArea(area_);
        const int next = shown != nullptr ? shown->neighbours[id - rc::kFirstNeighbour] : 8;
        // A neighbour number without a sea area behind it leads to the whole-world map, as does
        // the command when no single area is shown.
        return ShowArea(GetSeaArea(next) != nullptr ? next : kSeaAreaWholeWorld);
    }
    if (id == rc::kWholeWorld) return ShowArea(kSeaAreaWholeWorld);
    // Seven areas can be chosen directly, offsets 0 to 6.
    if (id >= rc::kFirstArea && id < rc::kFirstArea + 7) return ShowArea(id - rc::kFirstArea);
    if (id >= rc::kFirstForce && id < rc::kFirstTown) return OnForceClicked(id - rc::kFirstForce);
    if (id >= rc::kFirstTown && id < rc::kFirstVillage) return OnTownClicked(id - rc::kFirstTown);
    if (id >= rc::kFirstVillage && id < rc::kFirstFleet)
        return OnVillageClicked(id - rc::kFirstVillage);
    if (id >= rc::kFirstFleet && id < rc::kEnd) return OnFleetClicked(id - rc::kFirstFleet);
    return -1;
}

int CRouteMap::Detach() {
    Teardown();
    return 1;
}

void CRouteMap::BuildCommandButtons(CGeneralCommandView& bar) {
    AddCommandButton(bar, route_command::kEnterPort, baseLayer_, 0);
}

int CRouteMap::OnPostsCommand() {
    if (g_screens != nullptr) g_screens->RunDeckPersonnelView();
    return PlayingAfter();
}

int CRouteMap::OnInformationCommand() {
    RunInformationMenu();
    return PlayingAfter();
}

int CRouteMap::OnCrewCommand() {
    GetUpCalls().RunCrewView(0, kCrewViewLayer);
    return PlayingAfter();
}

int CRouteMap::OnSystemCommand() {
    RunSystemMenu(0);
    return PlayingAfter();
}

// Choosing the area already shown rebuilds nothing. The result is 1 in either case, so changing
// areas never closes the map.
int CRouteMap::ShowArea(int area) {
    if (area != area_) SwitchArea(area);
    return 1;
}

int CRouteMap::OnTownClicked(int town) {
    // Layer base + 9 is one above the boxes and neighbour buttons at base + 8, and the panel puts
    // its own buttons at base + 10. The panel lives only for this call and its modal result is not
    // used.
    CRouteMapTownPanel panel(town, baseLayer_ + 9);
    panel.AddCloseButton();
    panel.Activate();
    panel.RunModal();
    return 1;
}

int CRouteMap::OnFleetClicked(int fleet) {
    constexpr SPoint kFleetPanelAt{160, 208};
    GetManagementScreens().RunFleetInformationView(fleet, true, &kFleetPanelAt, baseLayer_ + 9);
    return PlayingAfter();
}

int CRouteMap::OnForceClicked(int force) {
    // The force's route and towns stay marked on the map while its information view runs; the
    // second block below takes the marks off again with kRouteForceNone.
    if (mapView_) {
        mapView_->SetRouteForce(force);
        mapView_->MarkForceTowns(force);
    }
    if (g_screens != nullptr)
        g_screens->RunForceInformationView(force, GetSeaArea(area_) != nullptr ? area_ : 8,
                                           baseLayer_ + 9);
    if (mapView_) {
        mapView_->SetRouteForce(kRouteForceNone);
        mapView_->MarkForceTowns(kRouteForceNone);
    }
    return PlayingAfter();
}

int CRouteMap::IsTownShown(int town, int area) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    if (record == nullptr) return 0;
    // A city is shown whether or not it has been discovered; other towns appear only after
    // discovery. Either way the town must belong to the area asked for.
    return (record->IsCity() || record->IsDiscovered()) && record->GetSeaAreaIndex() == area;
}

// Builds the name, then "等" (and others) if the tip stands for several objects, then a second line
// with the position. Only towns and villages get that line, and only when a locator is given.
std::string CRouteMap::GetTipText(const CObject& object, const CLocator* locator, bool several) {
    std::string text = object.GetName();
    if (several) text += "等";
    const ClassCode kind = object.GetClassCode();
    if (locator != nullptr && (kind == ClassCode::Town || kind == ClassCode::Village)) {
        text += "\n";
        text += FormatLatLong(locator->GetPosition());
    }
    return text;
}

void CRouteMap::ShowMapArea(int area, std::uint32_t layer) {
    // An area_ of 9 means that nothing is built; any other value means the old parts must go
    // before new ones replace them.
    if (area_ != 9) ClearMapArea();
    // GetSeaAreaRecord also serves the whole-world map, while GetSeaArea below answers only for a
    // single region. That difference decides whether neighbour buttons and the force strip are
    // built.
    if (GetSeaAreaRecord(area) == nullptr) area = kSeaAreaWholeWorld;
    area_ = area;
    const bool region = GetSeaArea(area) != nullptr;
    title_ = MakeBox(kTitleRect, layer + 8);
    if (title_) DrawCentred(*title_, AreaName(area));
    placeBox_ = MakeBox(kPlaceRect, layer + 8);
    dateBox_ = MakeBox(kDateRect, layer + 8);
    DrawPlaceBox();
    DrawDateBox();
    // Only a map run as a dialog has a money box; otherwise moneyBox_ stays null and DrawMoneyBox
    // returns at once.
    if (IsDialog()) {
        moneyBox_ = std::make_unique<CSurfaceSprite>();
        if (moneyBox_->LoadIndexedImage(kInfoBox2Pack, MoneyBoxPicture(edition::kIsBase), 0,
                                        false)) {
            moneyBox_->Show({kMoneyAt.x, kMoneyAt.y, kMoneyAt.x + moneyBox_->GetWidth(),
                             kMoneyAt.y + moneyBox_->GetHeight()},
                            layer + 8);
            DrawMoneyBox();
        } else {
            moneyBox_.reset();
        }
    }
    if (region) BuildNeighbourButtons(area, layer);
    mapView_ = std::make_unique<CSeaAreaMapView>();
    if (mapView_->Create(area, layer, -1, this)) {
        mapView_->ActivateView();
    } else {
        // A part that fails to build is reset to null, so the other methods need only test the
        // pointer.
        mapView_.reset();
    }
    if (region) {
        forceStrip_ = std::make_unique<CForceSelectView>();
        if (forceStrip_->Create(area, layer + 7, route_command::kFirstForce, this)) {
            forceStrip_->ActivateView();
        } else {
            forceStrip_.reset();
        }
    }
}

void CRouteMap::BuildNeighbourButtons(int area, std::uint32_t layer) {
    const SSeaArea* record = GetSeaArea(area);
    nextArea_ = std::make_unique<CNextAreaView>();
    if (record == nullptr || !nextArea_->Create(kNextAreaRect, -1, this)) {
        nextArea_.reset();
        return;
    }
    std::array<char, 64> caption{};
    for (int direction = 0; direction < 8; ++direction) {
        const SSeaArea* next = GetSeaArea(record->neighbours[static_cast<std::size_t>(direction)]);
        // A direction without a neighbour gets no button. The ids are counted by direction and not
        // by button, so a gap does not shift the ones after it.
        if (next == nullptr) continue;
        // Directions 0 and 4, north and south, have rectangles 128 wide and 16 high; the other six
        // are 16 by 128 and take the vertical face and vertical text.
        const bool across = direction == 0 || direction == 4;
        CSurface* face = across ? horizontalFace_.get() : verticalFace_.get();
        FormatInto(caption, "去%s", next->name);
        CSurfaceSpriteStringButton& button = nextArea_->AddButton();
        button.SetVertical(!across);
        if (button.CreateWithPictures(
                layer + 8, kNeighbourRects[static_cast<std::size_t>(direction)], face, nullptr,
                true, nextArea_.get(), caption.data(), route_command::kFirstNeighbour + direction))
            button.ActivateView();
    }
    FormatInto(caption, "去%s", AreaName(kSeaAreaWholeWorld).c_str());
    CSurfaceSpriteStringButton& world = nextArea_->AddButton();
    if (world.CreateWithPictures(layer + 8, kWorldButtonRect, horizontalFace_.get(), nullptr, true,
                                 nextArea_.get(), caption.data(), route_command::kWholeWorld))
        world.ActivateView();
    nextArea_->ActivateView();
}

// Works on any mix of built and missing parts, and ends by setting area_ to 9 so that ShowMapArea
// knows there is nothing left to clear.
void CRouteMap::ClearMapArea() {
    if (forceStrip_) {
        forceStrip_->DeactivateView();
        forceStrip_->Detach();
        forceStrip_.reset();
    }
    if (mapView_) {
        mapView_->DeactivateView();
        mapView_->Detach();
        mapView_.reset();
    }
    if (nextArea_) {
        nextArea_->DeleteButtons();
        nextArea_->Detach();
        nextArea_.reset();
    }
    DropBox(title_);
    DropBox(placeBox_);
    DropBox(dateBox_);
    DropBox(moneyBox_);
    area_ = 9;
}

void CRouteMap::SwitchArea(int area) {
    ClearMapArea();
    ShowMapArea(area, baseLayer_);
    // The focus may have been on a button that was just removed, so it is given back to the
    // command bar, which outlives the change of area.
    FocusCommandBar();
}

void CRouteMap::FocusCommandBar() {
    if (!commandBar_) return;
    SetFocus(commandBar_.get());
    commandBar_->ResetFocus();
}

void CRouteMap::Teardown() {
    if (!built_) return;
    // Cleared first, so a second call returns at once: RunSeaAreaMap calls Teardown itself and the
    // destructor calls it again.
    built_ = false;
    ClearMapArea();
    if (commandBar_) {
        commandBar_->DeleteButtons();
        commandBar_->DeactivateView();
        commandBar_->Detach();
        commandBar_.reset();
    }
    // The qualified call is needed: plain Detach would re-enter this class's version, where
    // Teardown returns early because built_ is already false, and the base view would never be
    // detached.
    CView::Detach();
    // The faces are released only now because the neighbour buttons were given raw pointers to
    // them and are gone since ClearMapArea.
    verticalFace_.reset();
    horizontalFace_.reset();
    background_.Hide();
    background_.Release();
}

void CRouteMap::UpdateInfoBoxes() {
    DrawPlaceBox();
    DrawDateBox();
    DrawMoneyBox();
}

void CRouteMap::DrawPlaceBox() {
    if (!placeBox_) return;
    // Clearing comes before the checks, so the box is left blank when there is no hero fleet, or
    // when it is in no town and its position is not known.
    ClearBox(*placeBox_);
    const CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return;
    if (const CTown* town = GetTownTable().GetTownRecord(hero->GetTownIndex())) {
        DrawCentred(*placeBox_, town->GetName());
    } else if (IsPositionKnown()) {
        DrawCentred(*placeBox_, FormatLatLong(hero->GetPosition()));
    }
}

void CRouteMap::DrawDateBox() {
    if (!dateBox_) return;
    ClearBox(*dateBox_);
    int month = 0;
    int day = 0;
    // Month and day count from 0, so both get 1 added: month 0 and day 14 are shown as 1 and 15.
    GetWorld().GetMonthDayTick(&month, &day, nullptr);
    std::array<char, 64> text{};
    const std::string monthText = FullWidthNumber(month + 1);
    FormatInto(text, "  %4s月%4s日", monthText.c_str(), FullWidthNumber(day + 1));
    CSurfaceTextArea area(dateBox_.get());
    area.BeginDraw();
    area.DrawString({0, 2}, text.data());
    area.EndDraw();
    dateBox_->Invalidate();
}

void CRouteMap::DrawMoneyBox() {
    if (!moneyBox_) return;
    const CForce* force = GetForceTable().GetForceRecord(HeroForceIndex());
    const auto money = force != nullptr ? force->GetMoney() : 0u;
    // The amount is unsigned but is shown through a signed 32-bit number, so it is capped before
    // the cast: 3,000,000,000 appears as 2,147,483,647 and not as a negative sum.
    DrawMoneyField(*moneyBox_, FullWidthNumber(static_cast<std::int32_t>(std::min<std::uint32_t>(
                                   money, static_cast<std::uint32_t>(INT32_MAX)))));
    moneyBox_->Invalidate();
}

// ---- the dialog and the areas ----

void RunSeaAreaMap() {
    const SSpriteScreenState state{};
    GetDisplay().PushSpriteScreen(&state);
    {
        // The inner block makes sure the map is destroyed while its sprite screen is still in
        // place; the pop follows even when Create fails.
        CRouteMap map;
        if (map.Create(GetFleetMapArea(edition::kFleetNone), 1, 0)) {
            map.ActivateView();
            map.RunModal(-1);
            map.DeactivateView();
            map.Teardown();
        }
    }
    GetDisplay().PopSpriteScreen();
}

// kFleetNone stands for the hero's fleet. A fleet without a record gives the whole-world map.
int GetFleetMapArea(int fleet) {
    const CFleet* record =
        fleet == edition::kFleetNone ? GetHeroFleet() : GetFleetTable().GetFleetRecord(fleet);
    if (record == nullptr) return kSeaAreaWholeWorld;
    return AreaForPlace(record->GetTownByte(), record->GetCurrentPosition());
}

int AreaForPlace(int town, SWorldPoint point) {
    int area = kSeaAreaNone;
    if (const CTown* record = GetTownTable().GetTownRecord(town)) {
        const SSeaArea* own = GetSeaArea(record->GetSeaAreaIndex());
        // The town's own area is preferred, but only if it contains the point; otherwise the
        // coordinates alone decide. A town of area 3 with the point inside area 3 gives 3 without
        // any search.
        if (own != nullptr && own->Contains(point.x, point.y)) area = record->GetSeaAreaIndex();
    }
    if (area == kSeaAreaNone) area = FindSeaAreaAt(point.x, point.y);
    return GetSeaArea(area) != nullptr ? area : kSeaAreaWholeWorld;
}

}  // namespace nv7
