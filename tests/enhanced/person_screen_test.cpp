// The person screen and the person list on the demo folder: markers and slots by the person's
// force, the figure's place, the bars and the attribute chart, the equipment command, and the
// list's counts, modes and choice.
#include <gtest/gtest.h>

#include <vector>

#include "game/management_screens.h"
#include "screens/panel_fixture.h"
#include "screens/person_information_view.h"
#include "screens/select_person_view.h"
#include "world/person/item.h"
#include "world/person/item_element.h"

namespace nv7 {
namespace {

// The item choice and card answer from a script.
class ScriptedItemScreens final : public ManagementScreens {
public:
    int ChooseItem(std::span<const int> items, int& /*filter*/, int /*mode*/,
                   std::uint32_t /*layer*/) override {
        offered.assign(items.begin(), items.end());
        return chosen;
    }
    void ShowItemInformation(int item, std::uint32_t /*layer*/) override { shown.push_back(item); }
    int RunItemInformationView(std::span<const int> items, int first,
                               std::uint32_t /*layer*/) override {
        shown.push_back(items[static_cast<std::size_t>(first)]);
        return items[static_cast<std::size_t>(first)];
    }

    int chosen = edition::kItemNone;
    std::vector<int> offered;
    std::vector<int> shown;
};

class PersonScreenTest : public test::PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        previous_ = BindManagementScreens(&screens_);
    }
    void TearDown() override {
        BindManagementScreens(previous_);
        PanelFixture::TearDown();
    }
    static void Press(CView& view, int id) { view.OnChildCommand(nullptr, id, {}); }

    ScriptedItemScreens screens_;
    ManagementScreens* previous_ = nullptr;
};

TEST_F(PersonScreenTest, MarkersAndSlotsBelongToTheHerosForce) {
    Officer(40);
    Person(43).SetForce(3);
    const struct {
        int person;
        bool ownForce;
        bool captainMarker;
    } cases[] = {{0, true, true}, {40, true, false}, {43, false, false}};
    for (const auto& c : cases) {
        CPersonInformationView view(true);
        ASSERT_EQ(view.Create(c.person, 400), 1);
        view.ActivateView();
        EXPECT_EQ(view.HasEquipButtons(), c.ownForce) << c.person;
        EXPECT_EQ(view.GetMarkerCount() > 2, c.ownForce) << c.person;
        if (c.ownForce) {
            EXPECT_EQ(view.GetMarker(CPersonInformationView::kCaptainCabinMarker)->IsShown() != 0,
                      c.captainMarker)
                << c.person;
        }
        view.Detach();
    }
}

TEST_F(PersonScreenTest, TheFigureStandsByItsOwnOffset) {
    const struct {
        int person;
        int figure;
        int x;
        int action;
    } cases[] = {
        {1, 1, 100 - 8, 12},
        {23, 23, 100 + 16, 12},
        {66, 52, 100, -1},  // figure 52 keeps its default action
    };
    for (const auto& c : cases) {
        CPersonInformationView view;
        ASSERT_EQ(view.Create(c.person, 400), 1);
        CCharacter* figure = view.GetFigure();
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->GetFigure(), c.figure) << c.person;
        if (c.action >= 0) {
            EXPECT_EQ(figure->GetAction(), c.action) << c.person;
        }
        EXPECT_EQ(CPersonInformationView::FigureOffset(c.person), c.x - 100) << c.person;
        view.Detach();
    }
}

// The figure stands beside the name and the title and never over a pixel of them, whatever its
// own offset: every white pixel of the page's upper texts is white with the figure shown too.
// The persons seated in the galley have the post's name ("大廚") for their title.
TEST_F(PersonScreenTest, TheFigureLeavesTheNameAndTitleInSight) {
    constexpr int kGalley = 12;  // the flagship's kitchen
    constexpr SRect kTexts{104, 0, 640, 120};
    for (const int person : {0, 1, 7, 11, 12, 14, 19, 20, 21, 23, 30, 36}) {
        if (person != 0) {
            Officer(person);
            Data().ResetPosts();
            Seat(kGalley, person);
        }
        CPersonInformationView view;
        ASSERT_EQ(view.Create(person, 400), 1);
        view.ActivateView();
        ASSERT_NE(view.GetFigure(), nullptr);
        const test::Picture565 with = Frame();
        view.GetFigure()->SetVisible(0);
        const test::Picture565 without = Frame();
        int text = 0;
        for (int y = kTexts.top; y < kTexts.bottom; ++y)
            for (int x = kTexts.left; x < kTexts.right; ++x) {
                if (without.At(x, y) != kWhite) continue;
                ++text;
                EXPECT_EQ(with.At(x, y), kWhite) << "person " << person << " at " << x << ","
                                                 << y;
            }
        EXPECT_GT(text, 200) << person;
        view.Detach();
    }
}

TEST_F(PersonScreenTest, TheChartReachesEachAttributesShare) {
    CPerson& person = Officer(40);
    person.SetAttribute(0, 100);
    person.SetAttribute(4, 0);
    person.SetAttribute(3, 50);
    CPersonInformationView view;
    ASSERT_EQ(view.Create(40, 400), 1);
    const auto& v = view.GetHexagon().GetVertices();
    EXPECT_EQ(v[0].sx, 552.0F);
    EXPECT_EQ(v[1].sx, 528.0F);  // 100: at the corner
    EXPECT_EQ(v[1].sy, 48.0F);
    EXPECT_EQ(v[2].sx, 552.0F);  // 0: at the centre
    EXPECT_EQ(v[2].sy, 88.0F);
    EXPECT_EQ(v[3].sx, 571.0F);  // 50: (50 * 591 + 552 * 50) / 100
    EXPECT_EQ(v[7].sx, v[1].sx);
    EXPECT_EQ(v[7].diffuse, v[1].diffuse);
    view.Detach();
}

TEST_F(PersonScreenTest, TheScreenShowsPortraitBarsAndChart) {
    CPerson& person = Officer(40);
    CPersonInformationView view;
    ASSERT_EQ(view.Create(40, 400), 1);
    view.ActivateView();
    const test::Picture565 shot = Frame();
    // The name, a skill's number, and a bar of its length past the skill row.
    EXPECT_GT(Count(shot, {132, 18, 300, 30}, kWhite), 10);
    EXPECT_GT(Count(shot, {24 + 52, 146, 24 + 104, 158}, kWhite), 5);
    const int bar = person.GetSkill(0) * 128 / 500;
    ASSERT_GT(bar, 2);
    EXPECT_NE(shot.At(24 + 112 + 1, 150), shot.At(24 + 112 + bar + 2, 150));
    view.Detach();
}

TEST_F(PersonScreenTest, TheEquipmentCommandChoosesAsksAndMoves) {
    Officer(40);
    constexpr int kWeapon = 2;
    // No weapon in the store or in anybody's hands.
    for (int i = 0; i < edition::kItemCount; ++i)
        if (GetItemTable().GetItem(i).GetKind() == kWeapon)
            GetItemTable().GetItem(i).SetInStore(false);
    for (int p = 0; p < edition::kPersonCount; ++p)
        if (CPerson* holder = GetPersonTable().GetPersonRecord(p))
            holder->SetEquipment(0, edition::kItemNone);
    ASSERT_TRUE(CPersonInformationView::ListCandidates(40, 0).empty());
    {
        // Nothing to offer: message 350.
        CPersonInformationView view(true);
        ASSERT_EQ(view.Create(40, 400), 1);
        Press(view, CItemButton::kFirstId);
        EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::MessageId).size(), 1U);
        view.Detach();
    }
    PutItem(5, kWeapon, 10, 0);
    GetItemTable().GetItem(5).SetInStore(true);
    screens_.chosen = 5;
    {
        // Without equipping allowed the slot does nothing; "no" to 351 changes nothing.
        CPersonInformationView look(false);
        ASSERT_EQ(look.Create(40, 400), 1);
        Press(look, CItemButton::kFirstId);
        EXPECT_TRUE(screens_.offered.empty());
        look.Detach();
        CPersonInformationView view(true);
        ASSERT_EQ(view.Create(40, 400), 1);
        presenter_.answers = {0};
        Press(view, CItemButton::kFirstId);
        EXPECT_EQ(screens_.offered, std::vector<int>{5});
        EXPECT_EQ(Person(40).GetEquipment(0), edition::kItemNone);
        presenter_.answers = {1};
        Press(view, CItemButton::kFirstId);
        EXPECT_EQ(Person(40).GetEquipment(0), 5);
        EXPECT_EQ(GetItemTable().GetItem(5).GetOwner(), SItemOwner(SItemOwner::Person, 40));
        // A filled slot opens the item's card.
        Press(view, CItemButton::kFirstId);
        EXPECT_EQ(screens_.shown.back(), 5);
        view.Detach();
    }
}

TEST_F(PersonScreenTest, TheListRefusesNoneAndShowsAtMost27) {
    std::vector<int> none;
    EXPECT_EQ(ChoosePerson(none, 0, false, 400), edition::kPersonNone);
    ShowPersonList(none, 0, false, 400);
    std::vector<int> many;
    for (int i = 0; i < 28; ++i)
        many.push_back(40 + i);
    CSelectPersonView view(false);
    ASSERT_EQ(view.Create(many, 1, true, 400), 1);
    EXPECT_EQ(view.GetGrid().GetCount(), 27);
    EXPECT_EQ(many[27], 67);  // the 28th stays where it was
    view.Detach();
}

TEST_F(PersonScreenTest, TheListChoosesBrowsesAndSwitchesMode) {
    Officer(40);
    Officer(41);
    std::vector<int> persons = {41, 0, 40};
    CSelectPersonView view(false);
    ASSERT_EQ(view.Create(persons, 0, true, 400), 1);
    view.ActivateView();
    CSelectCharaSprite& grid = view.GetGrid();
    // Sorted by post: the player first.
    EXPECT_EQ(persons[0], 0);
    EXPECT_TRUE(grid.IsChooseMode());
    EXPECT_EQ(grid.GetScreenRect().top, 136);
    EXPECT_FALSE(grid.GetTakeButton()->IsShown());
    // Into information mode: everything slid down 136 pixels, the take button offered.
    Press(view, CSelectCharaSprite::kModeId);
    EXPECT_FALSE(grid.IsChooseMode());
    EXPECT_EQ(grid.GetScreenRect().top, 272);
    EXPECT_EQ(grid.GetEntryButton(0)->GetScreenPosition().y, 272 + 16);
    EXPECT_TRUE(grid.GetTakeButton()->IsShown());
    Press(view, CPersonInfoButton::kFirstId + 2);
    EXPECT_EQ(grid.GetSelectedIndex(), 2);
    EXPECT_EQ(view.GetPerson(), persons[2]);
    // Taking ends the run with the person shown.
    Press(view, CSelectCharaSprite::kTakeId);
    EXPECT_EQ(view.GetModalResult(), CSelectCharaSprite::kTakeId);
    // Back to choosing: an entry is chosen at once.
    Press(view, CSelectCharaSprite::kModeId);
    EXPECT_TRUE(grid.IsChooseMode());
    Press(view, CPersonInfoButton::kFirstId + 1);
    EXPECT_EQ(view.GetModalResult(), 2);
    EXPECT_EQ(view.GetPerson(), persons[1]);
    view.Detach();
}

}  // namespace
}  // namespace nv7
