/*
 * Builds object transforms and combines them: TRS packs scale, rotation and translation into one
 * matrix, operator* chains two of them, and Point carries a position through the result.
 */
#pragma once
// Column-major 4 x 4 matrices for the renderer (the layout of orbit::Camera::Matrix).
#include <array>
#include <cmath>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace orbit::window {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 From(const std::array<float, 16>& a) { return Mat4{a}; }
    // Elements run down the columns: row 0, column 3, the x translation, is m[12].
    float& operator()(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    float operator()(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }

    // In a * b the right-hand matrix acts first on a point.
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                float s = 0;
                for (int k = 0; k < 4; ++k)
                    s += (*this)(rr, k) * o(k, c);
                r(rr, c) = s;
            }
        return r;
    }
    // Takes w as 1 and leaves out the bottom row, so it suits matrices without perspective.
    Vector3 Point(const Vector3& p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }

    // Translation * rotation * scale, the rotation taken from the engine's own quaternion maths.
    static Mat4 TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
        Mat4 r;
        // The columns are the scaled axes after rotation.
        const Vector3 x = q * Vector3(s.x, 0, 0), y = q * Vector3(0, s.y, 0), z = q * Vector3(0, 0, s.z);
        r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
        return r;
    }
    static Mat4 Translate(const Vector3& t) { return TRS(t, Quaternion::Identity(), Vector3::One()); }
};

} // namespace orbit::window
