#pragma once
// The attribute chart of the person screen: a six-cornered fan around a centre, each corner as
// far out as its attribute's share of 100, drawn by the 3-D device over the panel. Without the
// device the chart keeps one plain colour.

#include "edition/edition.h"

#if NV7_EDITION == NV7_ENHANCED

#include <array>

#include "platform/device3d.h"
#include "ui/sprites/sprite.h"

namespace nv7 {

class CPerson;

class CHexagonSprite final : public CSolidSprite {
public:
    static constexpr int kVertexCount = 8;

    // The fan of the person's attributes; `shaded` gives each corner its own colour (the
    // display runs the 3-D device). Raw attribute values outside 0..100 are held to it.
    void Build(const CPerson& person, bool shaded);
    int DrawSolid(CRenderTarget& target) override;

    const std::array<platform::TLVertex, kVertexCount>& GetVertices() const { return vertices_; }

private:
    std::array<platform::TLVertex, kVertexCount> vertices_{};
    bool shaded_ = false;
};

}  // namespace nv7

#endif
