#pragma once
// 4 x 4 matrices (row-major, row vectors: a point is (x, y, z, 1) times the matrix) and
// 3-component vectors for the 3-D views. Angles are in degrees.

#include <array>

namespace nv7 {

struct SVector {
    float x = 0;
    float y = 0;
    float z = 0;
};

struct SMatrix {
    // m[row][column]; _11 is m[0][0], _43 is m[3][2].
    std::array<std::array<float, 4>, 4> m{};
};

void ClearMatrix(SMatrix& out);
void SetIdentityMatrix(SMatrix& out);
void SetProjectionMatrix(SMatrix& out, float nearPlane, float farPlane, float fieldOfView);
// Left-handed look-at.
void SetViewMatrix(SMatrix& out, const SVector& eye, const SVector& target, const SVector& up);
void SetRotateXMatrix(SMatrix& out, float degrees);
void SetRotateYMatrix(SMatrix& out, float degrees);
void SetRotateZMatrix(SMatrix& out, float degrees);
void SetTranslateMatrix(SMatrix& out, float x, float y, float z);
void SetTranslateMatrix(SMatrix& out, const SVector& v);
void SetScaleMatrix(SMatrix& out, float factor);
void SetScaleMatrix(SMatrix& out, float x, float y, float z);
void SetScaleMatrix(SMatrix& out, const SVector& v);
SMatrix MultiplyMatrix(const SMatrix& a, const SMatrix& b);
// (x, y, z, 1) times the matrix, divided by w.
SVector TransformPoint(const SVector& point, const SMatrix& matrix);
// LU decomposition with scaled partial pivoting; a zero pivot is taken as 1e-20.
SMatrix InvertMatrix(const SMatrix& matrix);
SMatrix TransposeMatrix(const SMatrix& matrix);
// The point transformed by the transpose of the matrix's inverse, divided by w.
SVector TransformByInverseTranspose(const SVector& point, const SMatrix& matrix);

void SetVector(SVector& out, float x, float y, float z);
float VectorSquaredLength(const SVector& v);
SVector DivideVector(const SVector& v, float length);
SVector NormalizeVector(const SVector& v);

}  // namespace nv7
