/*
 * Shows one request as a card and reports whether the player accepted it; apart from this include,
 * the code is built only for the enhanced edition. ShowRequestInformation creates the card, runs
 * it modally and turns the pressed button into 1 or 0. Create settles size and place, draws the
 * background, has DrawText write the request over it, and adds the buttons last. BodyArguments
 * picks the body's message and its arguments, and a request whose records are missing still gets a
 * card, without the body. The texts are drawn once, so later changes to the request do not appear.
 */
#include "town/guild/request_information_view.h"

#if NV7_EDITION == NV7_ENHANCED

#include <algorithm>
#include <string>
#include <vector>

#include "core/bitmap.h"
#include "core/format.h"
#include "core/message_store.h"
#include "core/ring_string.h"
#include "platform/window.h"
#include "town/guild/commission_reward.h"
#include "town/town_info.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/sprite_button.h"
#include "ui/views/sprite_view.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/sea_area.h"
#include "world/town/culture_element.h"
#include "world/town/request_element.h"
#include "world/town/request_template.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/town/trading_item_element.h"
#include "world/town/village_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// The picture and the buttons come from two different packs.
constexpr const char* kCardPack = "infobox2.nv7";
constexpr const char* kButtonPack = "infobox.nv7";
constexpr int kCardPicture = 3;
// The card's size with a plain plate for a picture that cannot be read: round its texts (the
// body's box ends at y 272) and the buttons below them.
constexpr SSize kCardSize{352, 304};
// Body messages are counted from here, mostly by adding the request's kind.
constexpr int kFirstBody = 282;
constexpr ColorRef kMagenta = MakeColorRef(255, 0, 255);

// A town number without a record gives an empty name, so the card's line keeps its label.
std::string TownName(int n) {
    const CTown* town = GetTownTable().GetTownRecord(n);
    return town != nullptr ? town->GetName() : std::string();
}

// The body's arguments by kind; false when a record the body names is none.
bool BodyArguments(const CRequest& request, int& message, std::vector<std::string>& args) {
    // The lookups run before the kind is known, so some may be null or empty; each case tests only
    // those it uses.
    const CTown* target = GetTownTable().GetTownRecord(request.GetTargetTown());
    const SRequestTemplate* client = GetRequestTemplate(request.GetTemplate());
    const int itemNumber = request.GetItem();
    const CItem* item = itemNumber >= 0 && itemNumber < edition::kItemCount
                            ? &GetItemTable().GetItem(itemNumber)
                            : nullptr;
    const int goodNumber = request.GetGood();
    const std::string good = goodNumber >= 0 && goodNumber < edition::kTradeGoodCount
                                 ? GetTradingItemTable().GetTradingItem(goodNumber).GetName()
                                 : std::string();
    const auto areaName = [](const CTown& town) {
        const SSeaArea* area = GetSeaArea(town.GetSeaAreaIndex());
        return std::string(area != nullptr ? area->name : "");
    };
    const std::string amount = FullWidthNumber(request.GetAmount());
    const int kind = static_cast<int>(request.GetKind());
    // The default number, which cases further down replace where their text lies elsewhere.
    message = kFirstBody + kind;
    switch (request.GetKind()) {
        case RequestKind::DeliverDocuments:
            if (target == nullptr) return false;
            args = {target->GetName()};
            return true;
        case RequestKind::BuyGoods:
            // An empty name stands for a good number out of range, since the lookup above yields
            // one in that case.
            if (good.empty()) return false;
            args = {amount, good};
            return true;
        case RequestKind::TransportGoods:
            if (good.empty() || target == nullptr) return false;
            args = {amount, good, target->GetName()};
            return true;
        case RequestKind::FindPerson: {
            if (target == nullptr || client == nullptr) return false;
            const CCulture* culture = target->GetCulture();
            // A town without a culture still counts as complete and leaves this argument empty.
            // The order of the arguments has to match the message's placeholders, here as in the
            // other cases.
            args = {culture != nullptr ? culture->GetName() : std::string(),
                    std::string(client->name)};
            return true;
        }
        case RequestKind::Escort:
            if (target == nullptr || client == nullptr) return false;
            args = {std::string(client->name), target->GetName()};
            return true;
        case RequestKind::CollectDebt:
            if (target == nullptr || client == nullptr) return false;
            args = {areaName(*target), std::string(client->name),
                    FullWidthNumber(client->GetMoneyAmount())};
            return true;
        case RequestKind::CatchCriminal:
            if (target == nullptr || client == nullptr) return false;
            args = {areaName(*target), std::string(client->name)};
            return true;
        case RequestKind::TransportTreasure:
            if (item == nullptr || target == nullptr) return false;
            args = {item->GetName(), target->GetName()};
            return true;
        // The text depends on who has the item now: a store gives message 282 + 9 = 291, naming
        // only the item, while a town keeps the default number and adds its sea area. Any other
        // owner leaves the card without a body.
        case RequestKind::BuyTreasure: {
            if (item == nullptr) return false;
            const SItemOwner owner = item->GetOwner();
            if (owner.kind == SItemOwner::Store) {
                message = kFirstBody + 9;
                args = {item->GetName()};
                return true;
            }
            const CTown* holder = owner.kind == SItemOwner::Town
                                      ? GetTownTable().GetTownRecord(owner.index)
                                      : nullptr;
            if (holder == nullptr) return false;
            args = {areaName(*holder), item->GetName()};
            return true;
        }
        case RequestKind::FindTreasure:
            if (item == nullptr) return false;
            message = kFirstBody + 10;
            args = {item->GetName()};
            return true;
        case RequestKind::HuntPirates: {
            // For this kind the template number is a person number, so the client looked up above
            // has no meaning here.
            const CPerson* leader = GetPersonTable().GetPersonRecord(request.GetTemplate());
            if (leader == nullptr) return false;
            message = kFirstBody + 11;
            args = {leader->GetFirstName()};
            return true;
        }
        case RequestKind::ExploreVillage: {
            const int village = request.GetVillage();
            if (village < 0 || village >= CVillageElement::kCount) return false;
            message = kFirstBody + 12;
            args = {GetVillageTable().GetVillage(village).GetName()};
            return true;
        }
        case RequestKind::GetIntroductionLetter:
        case RequestKind::GetRecommendationLetter:
            // One further than the default, as the extra store text at 291 sits in between. These
            // messages take no arguments, and args stays empty.
            message = kFirstBody + kind + 1;
            return true;
        default:
            return false;
    }
}

}  // namespace

// The qualified name fixes which Release runs; inside a destructor a virtual call would not reach
// a derived class anyway.
CRequestInformationView::~CRequestInformationView() {
    CRequestInformationView::Release();
}

// Returns 0 only when the view itself cannot be created. A missing picture, a missing body or a
// failed button still leaves a usable card. A null position centres the card in the client area.
int CRequestInformationView::Create(bool offerMode, const CRequest& request, const SPoint* position,
                                    std::uint32_t layer) {
    CBitmap picture;
    const bool loaded = picture.LoadIndexedBitmap(kCardPack, kCardPicture, kCardPicture);
    const SBitmapSize size = loaded ? picture.GetSize() : SBitmapSize{kCardSize.cx, kCardSize.cy};
    const int w = size.width;
    const int h = size.height;
    const SPoint at = position != nullptr ? *position
                                          : SPoint{(platform::kClientWidth - w) / 2,
                                                   (platform::kClientHeight - h) / 2};
    if (!CSurfaceSpriteView::Create(layer, {at.x, at.y, at.x + w, at.y + h}, -1, nullptr)) return 0;
    // Magenta goes in first and the key is matched at the corner straight after, before the
    // picture or plate is drawn over that point. Drawing earlier would put another colour there.
    FillRect(nullptr, ColorToPixel(kMagenta));
    SetColorKey(MatchColor({0, 0}, -1));
    if (loaded)
        DrawBitmap(&picture, nullptr, nullptr);
    else
        DrawListBackground(this);  // the plain plate
    DrawText(request);
    const auto addButton = [&](int id, int entry, const SRect& rect) {
        // The card is passed as the parent, and DestroyChildren in Release clears its buttons
        // later. A button that could not be created is deleted here instead.
        auto* button = new CStandardGraphicalButton();
        if (button->Create(layer, rect, id, this, kButtonPack, entry, -1, 0, true))
            button->ActivateView();
        else
            delete button;
    };
    if (offerMode) {
        // Placed from the lower right corner so they follow the picture's size. At 352 by 304,
        // accept spans x 224 to 272 and close 280 to 344, both from y 280 to 296, eight below the
        // body's box.
        addButton(kAcceptId, 4, {w - 128, h - 24, w - 80, h - 8});
        addButton(kCloseId, 0, {w - 72, h - 24, w - 8, h - 8});
    } else {
        // Without an offer there is only a close button, so this form offers no way to accept.
        addButton(kCloseId, 1, {w - 56, h - 24, w - 8, h - 8});
    }
    return 1;
}

void CRequestInformationView::Release() {
    // Makes a second call harmless, as when the destructor follows an explicit Release.
    if (!IsCreated()) return;
    DestroyChildren();
    CSurfaceSpriteView::Release();
}

// Writes heading, three fixed lines and body between BeginDraw and EndDraw. Returns 1 when the
// body was drawn and 0 when it was left out; Create does not look at the result.
int CRequestInformationView::DrawText(const CRequest& request) {
    const int w = GetWidth();
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetFontSize({8, 16});
    text.SetRect({0, 8, w, 32});
    text.HomePen();
    // Read from the player and not from the request, and it outranks the accepted state: once set,
    // the heading shows completion in yellow whichever request is passed.
    const bool done =
        (GetPersonTable().GetPlayerPerson().GetPlayerFlags() & kCommissionDoneFlag) != 0;
    const bool accepted = request.GetIndex() == CRequestElement::kAccepted;
    text.SetTextColor(done ? kPanelYellow : kPanelWhite);
    text.DrawCenteredLine(done ? "已達成" : accepted ? "委託中" : "委託內容");

    // The three lines stand below the heading's box: the whole card is their box.
    text.FitToSurface();
    text.SetFontSize({6, 12});
    text.SetTextColor(kPanelWhite);
    const std::string kind(request.GetKindName());
    text.SetPen({72, 40});
    text.Format("內容　　%s", kind.c_str());
    const std::string town = TownName(request.GetOwnTown());
    text.SetPen({72, 60});
    text.Format("委託城市%s", town.c_str());
    const std::uint32_t reward = GetRequestReward(request);
    text.SetPen({72, 80});
    text.Format(
        "報酬　　%s",
        FullWidthNumber(static_cast<std::int32_t>(std::min<std::uint32_t>(reward, 0x7FFFFFFF))));

    int message = 0;
    std::vector<std::string> args;
    const bool body = BodyArguments(request, message, args);
    if (body) {
        text.SetFontSize({8, 16});
        // A margin of 32 on both sides, which leaves 288 across on a card 352 wide.
        text.SetRect({32, 112, w - 32, 272});
        text.SetSpacing({0, 2});
        text.HomePen();
        const std::string format(GetMessageText(message));
        // With no arguments the message is laid out as it stands and does not go through the
        // formatter.
        if (args.empty()) {
            text.LayoutText(format.c_str());
        } else {
            // The list holds views into the strings of args, so args must stay alive and unchanged
            // until FormatList returns.
            std::vector<FormatArg> list;
            for (const std::string& a : args)
                list.emplace_back(std::string_view(a));
            text.FormatList(format.c_str(), list);
        }
    }
    text.EndDraw();
    return body ? 1 : 0;
}

// Blocks until the card is closed. Only the accept button gives 1; closing, or a card that could
// not be created, gives 0, so the caller cannot tell those two apart.
int ShowRequestInformation(bool offerMode, const CRequest& request, const SPoint* position,
                           std::uint32_t layer) {
    CRequestInformationView card;
    if (!card.Create(offerMode, request, position, layer)) return 0;
    card.ActivateView();
    const int result = card.RunModal(-1);
    card.DeactivateView();
    card.Release();
    return result == CRequestInformationView::kAcceptId ? 1 : 0;
}

}  // namespace nv7

#endif
