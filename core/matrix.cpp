/*
 * Builds and combines 4 x 4 transforms for row vectors, so translation sits in row 3 and the left
 * factor of a product acts first. Setters overwrite the whole output, often by starting from
 * identity and changing the cells that differ. Points go through Transform4, which supplies the
 * implicit fourth component of 1 and divides by the resulting w. No state is kept and no failure
 * is reported: a zero w or a zero length shows up as infinities or NaN.
 */
#include "core/matrix.h"

#include <cmath>
#include <numbers>

namespace nv7 {
namespace {

float Radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

SVector Cross(const SVector& a, const SVector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const SVector& a, const SVector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

SVector Transform4(const SVector& p, const SMatrix& t) {
    float out[4];
    for (int c = 0; c < 4; ++c)
        out[c] = p.x * t.m[0][c] + p.y * t.m[1][c] + p.z * t.m[2][c] + t.m[3][c];
    return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

}  // namespace

void ClearMatrix(SMatrix& out) {
    out = SMatrix{};
}

void SetIdentityMatrix(SMatrix& out) {
    out = SMatrix{};
    for (int i = 0; i < 4; ++i)
        out.m[i][i] = 1.0f;
}

// The usual cotangent form multiplied through by sin(h), a factor the divide by w cancels: x
// becomes x / (z tan h), and depth runs from 0 at nearPlane to 1 at farPlane. At 90 degrees a
// point with x equal to z lands on 1. Both axes share one scale, so no aspect ratio is applied.
void SetProjectionMatrix(SMatrix& out, float nearPlane, float farPlane, float fieldOfView) {
    const float h = Radians(fieldOfView) / 2.0f;
    const float q = std::sin(h) / (1.0f - nearPlane / farPlane);
    out = SMatrix{};
    out.m[0][0] = out.m[1][1] = std::cos(h);
    out.m[2][2] = q;
    out.m[2][3] = std::sin(h);
    out.m[3][2] = -q * nearPlane;
}

// The axes fill the columns, so multiplying a row vector takes its dot product with each axis, and
// row 3 moves the eye to the origin. With eye (0, 0, -5), target at the origin and up (0, 1, 0),
// the target lands at z = 5. The eye must differ from the target, and up must not be parallel to
// the view direction.
void SetViewMatrix(SMatrix& out, const SVector& eye, const SVector& target, const SVector& up) {
    const SVector z = NormalizeVector({target.x - eye.x, target.y - eye.y, target.z - eye.z});
    const SVector x = NormalizeVector(Cross(up, z));
    const SVector y = NormalizeVector(Cross(z, x));
    SetIdentityMatrix(out);
    const SVector axes[3] = {x, y, z};
    for (int c = 0; c < 3; ++c) {
        out.m[0][c] = axes[c].x;
        out.m[1][c] = axes[c].y;
        out.m[2][c] = axes[c].z;
        out.m[3][c] = -Dot(axes[c], eye);
    }
}

// With row vectors, +90 degrees takes (0, 1, 0) to (0, 0, -1).
void SetRotateXMatrix(SMatrix& out, float degrees) {
    const float s = std::sin(Radians(degrees)), c = std::cos(Radians(degrees));
    SetIdentityMatrix(out);
    out.m[1][1] = out.m[2][2] = c;
    out.m[1][2] = -s;
    out.m[2][1] = s;
}

void SetRotateYMatrix(SMatrix& out, float degrees) {
    const float s = std::sin(Radians(degrees)), c = std::cos(Radians(degrees));
    SetIdentityMatrix(out);
    out.m[0][0] = out.m[2][2] = c;
    out.m[0][2] = s;
    out.m[2][0] = -s;
}

void SetRotateZMatrix(SMatrix& out, float degrees) {
    const float s = std::sin(Radians(degrees)), c = std::cos(Radians(degrees));
    SetIdentityMatrix(out);
    out.m[0][0] = out.m[1][1] = c;
    out.m[0][1] = -s;
    out.m[1][0] = s;
}

void SetTranslateMatrix(SMatrix& out, float x, float y, float z) {
    SetIdentityMatrix(out);
    out.m[3][0] = x;
    out.m[3][1] = y;
    out.m[3][2] = z;
}
void SetTranslateMatrix(SMatrix& out, const SVector& v) {
    SetTranslateMatrix(out, v.x, v.y, v.z);
}

void SetScaleMatrix(SMatrix& out, float factor) {
    SetScaleMatrix(out, factor, factor, factor);
}
// m[3][3] stays 1; scaling it too would cancel out in the divide by w.
void SetScaleMatrix(SMatrix& out, float x, float y, float z) {
    SetIdentityMatrix(out);
    out.m[0][0] = x;
    out.m[1][1] = y;
    out.m[2][2] = z;
}
void SetScaleMatrix(SMatrix& out, const SVector& v) {
    SetScaleMatrix(out, v.x, v.y, v.z);
}

SMatrix MultiplyMatrix(const SMatrix& a, const SMatrix& b) {
    SMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

SVector TransformPoint(const SVector& point, const SMatrix& matrix) {
    return Transform4(point, matrix);
}

SMatrix InvertMatrix(const SMatrix& matrix) {
    // Crout's LU decomposition with implicit (scaled) partial pivoting.
    double a[4][4];
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            a[i][j] = matrix.m[i][j];
    int index[4] = {0, 1, 2, 3};
    double scale[4];
    for (int i = 0; i < 4; ++i) {
        double big = 0;
        for (int j = 0; j < 4; ++j)
            big = std::fmax(big, std::fabs(a[i][j]));
        // Rows are compared relative to their largest element, so a row of big numbers does not
        // win the pivot by size alone. An all-zero row gets 1 to avoid dividing by zero.
        scale[i] = big == 0 ? 1.0 : 1.0 / big;
    }
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < j; ++i) {
            double sum = a[i][j];
            for (int k = 0; k < i; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        double big = 0;
        int pivot = j;
        for (int i = j; i < 4; ++i) {
            double sum = a[i][j];
            for (int k = 0; k < j; ++k)
                sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            double merit = scale[i] * std::fabs(sum);
            if (merit >= big) {
                big = merit;
                pivot = i;
            }
        }
        if (pivot != j) {
            for (int k = 0; k < 4; ++k)
                std::swap(a[pivot][k], a[j][k]);
            std::swap(scale[pivot], scale[j]);
            // Remembers which original row now sits here; the right-hand sides below must be
            // permuted the same way.
            std::swap(index[pivot], index[j]);
        }
        if (a[j][j] == 0) a[j][j] = 1e-20;
        // The multipliers of L are stored below the diagonal. Its own diagonal of ones is implied,
        // which is why the forward pass below does not divide.
        for (int i = j + 1; i < 4; ++i)
            a[i][j] /= a[j][j];
    }
    SMatrix out;
    // Each pass solves for one column of the inverse, using the matching identity column: forward
    // through L, then backward through U.
    for (int column = 0; column < 4; ++column) {
        double b[4];
        for (int i = 0; i < 4; ++i)
            b[i] = index[i] == column ? 1.0 : 0.0;
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < i; ++k)
                b[i] -= a[i][k] * b[k];
        for (int i = 3; i >= 0; --i) {
            for (int k = i + 1; k < 4; ++k)
                b[i] -= a[i][k] * b[k];
            b[i] /= a[i][i];
        }
        for (int i = 0; i < 4; ++i)
            out.m[i][column] = static_cast<float>(b[i]);
    }
    return out;
}

SMatrix TransposeMatrix(const SMatrix& matrix) {
    SMatrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = matrix.m[j][i];
    return r;
}

// Transposing moves the inverse's translation into the w column, so a translated matrix also
// changes the divisor: for a shift of (2, 0, 0), the point (1, 0, 0) gets w = -1 and becomes (-1,
// 0, 0).
SVector TransformByInverseTranspose(const SVector& point, const SMatrix& matrix) {
    return Transform4(point, TransposeMatrix(InvertMatrix(matrix)));
}

void SetVector(SVector& out, float x, float y, float z) {
    out = {x, y, z};
}

float VectorSquaredLength(const SVector& v) {
    return Dot(v, v);
}

SVector DivideVector(const SVector& v, float length) {
    return {v.x / length, v.y / length, v.z / length};
}

SVector NormalizeVector(const SVector& v) {
    return DivideVector(v, std::sqrt(VectorSquaredLength(v)));
}

}  // namespace nv7
