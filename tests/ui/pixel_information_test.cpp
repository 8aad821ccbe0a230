/*
 * Checks how colours are packed into a pixel format and how the 3D matrices behave. The colour
 * tests go from the 5-6-5 masks to zero-bit counts, shifts, maxima and the leftover alpha bits.
 * The matrix test builds transforms, sends points through them and compares the results within a
 * small tolerance. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/matrix.h"
#include "ui/display/pixel_information.h"

namespace nv7 {
namespace {

TEST(PixelInformation, ColorToPixelOn565) {
    CPixelInformation info;
    info.Set(kPixelFormat565);
    // Each count is the number of clear bits above the channel's mask in a 32-bit word: red's top
    // bit is 15, so 31 - 15 = 16.
    EXPECT_EQ(info.RedZeroBits(), 16);
    EXPECT_EQ(info.GreenZeroBits(), 21);
    EXPECT_EQ(info.BlueZeroBits(), 27);
    struct Case {
        ColorRef color;
        std::uint32_t pixel;
    } cases[] = {
        {MakeColorRef(0, 0, 0), 0x0000},
        {MakeColorRef(255, 255, 255), 0xFFFF},
        {MakeColorRef(255, 0, 0), 0xF800},
        {MakeColorRef(0, 255, 0), 0x07E0},
        {MakeColorRef(0, 0, 255), 0x001F},
        {MakeColorRef(255, 0, 255), 0xF81F},
        {MakeColorRef(7, 3, 7), 0x0000},                // below one step of each channel
        {MakeColorRef(8, 4, 8), 0x0821},                // exactly one step
        {0xFF000000u | MakeColorRef(0, 0, 0), 0x0000},  // the unused top byte is ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(info.ColorToPixel(c.color), c.pixel) << std::hex << c.color;
}

TEST(PixelInformation, ChannelMaximaAndAlphaMask) {
    // What a fade works with on the 5-6-5 screen: green tops out at 63, red and blue at 31.
    EXPECT_EQ(MaskMaximum(kPixelFormat565.redMask), 31u);
    EXPECT_EQ(MaskMaximum(kPixelFormat565.greenMask), 63u);
    EXPECT_EQ(MaskMaximum(kPixelFormat565.blueMask), 31u);
    EXPECT_EQ(MaskShift(kPixelFormat565.redMask), 11);
    EXPECT_EQ(MaskShift(kPixelFormat565.greenMask), 5);
    EXPECT_EQ(MaskShift(kPixelFormat565.blueMask), 0);

    int bytes = 0;
    // The alpha mask is what the colour masks leave of the pixel: 5-6-5 fills all 16 bits, while
    // 5-5-5 leaves 0x8000. The byte count is optional.
    EXPECT_EQ(GetAlphaMask(kPixelFormat565, &bytes), 0u);
    EXPECT_EQ(bytes, 2);
    EXPECT_EQ(GetAlphaMask({16, 0x7C00, 0x03E0, 0x001F}, nullptr), 0x8000u);
    EXPECT_EQ(GetAlphaMask({32, 0xFF0000, 0xFF00, 0xFF}, nullptr), 0xFF000000u);
    // With no colour masks the answer is 0, not the whole byte 0xFF.
    EXPECT_EQ(GetAlphaMask({8, 0, 0, 0}, &bytes), 0u);
}

void ExpectNear(const SVector& a, const SVector& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Matrix, InverseUndoesTransformsAndViewLooksDownZ) {
    SMatrix rotate, move, scale;
    SetRotateYMatrix(rotate, 30);
    SetTranslateMatrix(move, 5, -2, 7);
    SetScaleMatrix(scale, 2, 3, 4);
    const SMatrix m = MultiplyMatrix(MultiplyMatrix(scale, rotate), move);
    const SVector p{1, 2, 3};
    ExpectNear(TransformPoint(TransformPoint(p, m), InvertMatrix(m)), p);

    SMatrix rz;
    SetRotateZMatrix(rz, 90);
    // A positive angle turns x towards negative y.
    ExpectNear(TransformPoint({1, 0, 0}, rz), {0, -1, 0});

    // The eye goes to the origin and the target onto the positive z axis.
    SMatrix view;
    SetViewMatrix(view, {0, 0, -10}, {0, 0, 0}, {0, 1, 0});
    ExpectNear(TransformPoint({0, 0, -10}, view), {0, 0, 0});
    ExpectNear(TransformPoint({0, 0, 0}, view), {0, 0, 10});
    SetViewMatrix(view, {3, 4, 5}, {3, 4, 9}, {0, 1, 0});
    // Relative to the eye the point is (4-3, 4-4, 9-5) = (1, 0, 4).
    ExpectNear(TransformPoint({4, 4, 9}, view), {1, 0, 4});

    SMatrix projection;
    SetProjectionMatrix(projection, 1, 100, 90);
    // The 90 degree angle is halved, hence pi / 4.
    EXPECT_NEAR(projection.m[0][0], std::cos(3.14159265f / 4), 1e-5f);
    EXPECT_NEAR(projection.m[2][3], std::sin(3.14159265f / 4), 1e-5f);
    // This ratio puts depth 0 at the near plane, z = 1.
    EXPECT_NEAR(projection.m[3][2], -projection.m[2][2] * 1, 1e-6f);
    EXPECT_EQ(projection.m[3][3], 0.0f);

    // A singular matrix still inverts to finite values.
    SMatrix zero;
    // All zeros give a zero determinant, so dividing by it unguarded would yield infinities or
    // NaN.
    ClearMatrix(zero);
    const SMatrix inverse = InvertMatrix(zero);
    for (auto& row : inverse.m)
        for (float v : row)
            EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
}  // namespace nv7
