/*
 * Builds, reads and blends rotations stored as quaternions. Euler and AngleAxis take half angles
 * through SinCosDeg, and EulerAngles goes back by way of matrix entries and ToDegrees360. These
 * conversions calculate mostly in double and round to float at the end, so quarter turns come out
 * clean. Angle, Slerp and EulerAngles expect unit quaternions.
 */
#include "engine/Quaternion.h"

#include <cmath>

namespace orbit {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Sine and cosine of an angle in degrees, exact at multiples of 45 so quarter and half turns stay exact.
void SinCosDeg(double degrees, double& s, double& c) {
    // fmod keeps the sign of its input, so negative angles are shifted up: -90 becomes 270, which
    // is eighth 6, with sine -1 and cosine 0.
    double reduced = std::fmod(degrees, 360.0);
    if (reduced < 0) reduced += 360.0;
    double eighths = reduced / 45.0;
    if (eighths == std::floor(eighths)) {
        static constexpr double kHalfRoot2 = 0.70710678118654752440;
        static constexpr double kSin[8] = {0, kHalfRoot2, 1, kHalfRoot2, 0, -kHalfRoot2, -1, -kHalfRoot2};
        static constexpr double kCos[8] = {1, kHalfRoot2, 0, -kHalfRoot2, -1, -kHalfRoot2, 0, kHalfRoot2};
        // A tiny negative angle can round to exactly 360 after the shift, giving eighth 8; the
        // remainder maps it to entry 0.
        int i = static_cast<int>(eighths) % 8;
        s = kSin[i];
        c = kCos[i];
        return;
    }
    double r = reduced * kPi / 180.0;
    s = std::sin(r);
    c = std::cos(r);
}

// Wraps into the range from 0 up to 360, so an angle of -90 degrees is reported as 270.
double ToDegrees360(double radians) {
    double d = radians * (180.0 / kPi);
    // Snap rounding noise at exact quarter turns (atan2 of exact 0/±1 inputs).
    double q = std::round(d / 90.0) * 90.0;
    if (std::fabs(d - q) < 1e-9) d = q;
    d = std::fmod(d, 360.0);
    if (d < 0) d += 360.0;
    if (d >= 360.0) d -= 360.0;
    return d;
}

} // namespace

// A quaternion holds half the angle, so 90 about z uses the sine and cosine of 45, giving z and w
// of about 0.7071.
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    double sx, cx, sy, cy, sz, cz;
    if (xDeg == 0.0f && yDeg == 0.0f) { // a spin about z, every frame of a hub: sx = sy = +0, cx = cy = 1
        SinCosDeg(zDeg * 0.5, sz, cz);
        // The products below with those values, zeros' signs included.
        const double zero = 0.0;
        return {static_cast<float>(zero * cz + zero * sz), static_cast<float>(zero * cz - zero * sz),
                static_cast<float>(sz - zero * cz), static_cast<float>(cz + zero * sz)};
    }
    SinCosDeg(xDeg * 0.5, sx, cx);
    SinCosDeg(yDeg * 0.5, sy, cy);
    SinCosDeg(zDeg * 0.5, sz, cz);
    // q = qY * qX * qZ: Z is applied first, then X, then Y.
    double qx = cy * sx * cz + sy * cx * sz;
    double qy = sy * cx * cz - cy * sx * sz;
    double qz = cy * cx * sz - sy * sx * cz;
    double qw = cy * cx * cz + sy * sx * sz;
    return {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)};
}

// The axis may have any nonzero length: 180 degrees about (0, 2, 0) gives (0, 1, 0, 0).
Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.Normalized();
    double s, c;
    SinCosDeg(degrees * 0.5, s, c);
    return {static_cast<float>(n.x * s), static_cast<float>(n.y * s), static_cast<float>(n.z * s),
            static_cast<float>(c)};
}

Vector3 Quaternion::EulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    // Rotation matrix entries of R = Ry * Rx * Rz.
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double sx = -m12;
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    if (sx > 1.0) sx = 1.0;
    if (sx < -1.0) sx = -1.0;
    double ex, ey, ez;
    if (std::fabs(sx) < 0.9999999) {
        ex = std::asin(sx);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // With x at a quarter turn up or down, y and z turn about the same line and only their
        // combination can be read. All of it goes to y: near sx = 1, a y of 30 and a z of 10 come
        // out as y = 20, z = 0.
        double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        double m01 = 2.0 * (qx * qy - qw * qz);
        ex = sx > 0 ? kPi / 2 : -kPi / 2;
        ey = std::atan2(sx * m01, m00);
        ez = 0.0;
    }
    return {static_cast<float>(ToDegrees360(ex)), static_cast<float>(ToDegrees360(ey)),
            static_cast<float>(ToDegrees360(ez))};
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A length near zero has no direction to keep, and dividing by it would give infinities or
    // NaN.
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is ignored.
    float d = std::fabs(Dot(a, b));
    if (d > 1.0f) d = 1.0f;
    // Close to 1 the result is cut to 0, so differences below about 0.16 degrees read as equal.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * (180.0f / static_cast<float>(kPi));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    Quaternion b = bIn;
    float cosTheta = Dot(a, b);
    // Negating b leaves its rotation unchanged but makes the blend take the shorter way round.
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // For nearly equal rotations the sine below approaches zero, so a straight blend, normalized
    // again, replaces the division.
    if (cosTheta > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(cosTheta);
    float s = std::sin(theta);
    // At t = 0.5 with theta at 60 degrees, both weights are 0.5 / 0.866, about 0.577.
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // Looking straight up with up = (0, 1, 0) leaves no sideways direction, so Right is used and u
    // becomes (0, 0, -1).
    if (r.SqrMagnitude() == 0) r = Vector3::Right();
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch first finds a component that is not small, with s being four times it, so the
    // divisions stay accurate. Facing (0, 0, -1) with y up has trace -1 and takes the m11 branch:
    // s = 4, y = 1, w = 0, a half turn about y.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

} // namespace orbit
