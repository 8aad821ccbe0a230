#pragma once
// The request card: a commission's kind, the town that handed it out, its reward and what it asks,
// over the card picture, with an accept and a close button when a guild offers it. Every record
// the body names is checked: a request naming no town, item, village, client or pirate leader, or
// a treasure whose owner is not a town, draws no body line rather than reading past a table.
// The base edition has no requests and no card.

#include "edition/edition.h"

#if NV7_EDITION == NV7_ENHANCED

#include <cstdint>

#include "ui/views/sprite_view.h"

namespace nv7 {

class CRequest;

class CRequestInformationView final : public CSurfaceSpriteView {
public:
    static constexpr int kAcceptId = 1;
    static constexpr int kCloseId = 2;

    ~CRequestInformationView() override;
    // The card at the top-left (none: centred) at the layer; with offerMode the accept button
    // too. 0 when the picture or the surface cannot be made.
    int Create(bool offerMode, const CRequest& request, const SPoint* position,
               std::uint32_t layer);
    void Release() override;
    int IsModal() override { return 1; }
    // 1 when a body line was drawn.
    int DrawText(const CRequest& request);
};

// Runs the card until a button ends it; 1 when the player accepted the request.
int ShowRequestInformation(bool offerMode, const CRequest& request, const SPoint* position,
                           std::uint32_t layer);

}  // namespace nv7

#endif
