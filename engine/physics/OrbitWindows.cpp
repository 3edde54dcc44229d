/*
 * Precomputes which shapes a sphere overlaps at every angle of its circle, so a later query only
 * looks up an angle. Build has Walk sample Gap round the circle for one shape at a time,
 * collecting stretches that are overlapped or in doubt, then cuts the circle at their edges and
 * merges the pieces into ordered segments. At finds the segment of an angle, starting from the
 * last one found; it needs a successful Build, here or in the object copied from.
 */
#include "engine/physics/OrbitWindows.h"

#include <algorithm>
#include <cmath>

namespace orbit {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kMaxStepsPerShape = 20000;

struct D3 {
    double x, y, z;
};

D3 Of(const Vector3& v) {
    return {v.x, v.y, v.z};
}

D3 Cross(const D3& a, const D3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double Dot(const D3& a, const D3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The rotation q stands for, in double.
D3 Turn(const Quaternion& q, const D3& v) {
    const double n = std::sqrt(static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y +
                               static_cast<double>(q.z) * q.z + static_cast<double>(q.w) * q.w);
    const D3 u{q.x / n, q.y / n, q.z / n};
    const double w = q.w / n;
    D3 t = Cross(u, v);
    t = {t.x * 2.0, t.y * 2.0, t.z * 2.0};
    const D3 c = Cross(u, t);
    return {v.x + t.x * w + c.x, v.y + t.y * w + c.y, v.z + t.z * w + c.z};
}

// How far the sphere at angle b is from touching the shape (negative: overlapping), by the exact
// test's own measure.
double Gap(const OrbitCircle& c, const OrbitShape& s, double b) {
    const D3 local = Turn(c.turn, {c.rho * std::cos(b), c.rho * std::sin(b), c.height});
    const D3 p{c.origin[0] + c.scale * local.x, c.origin[1] + c.scale * local.y,
               c.origin[2] + c.scale * local.z};
    if (s.sphere) {
        const D3 d{p.x - s.center.x, p.y - s.center.y, p.z - s.center.z};
        return std::sqrt(Dot(d, d)) - (static_cast<double>(c.radius) + s.radius);
    }
    const D3 d{p.x - s.box.center.x, p.y - s.box.center.y, p.z - s.box.center.z};
    double dist2 = 0.0;
    for (int i = 0; i < 3; ++i) {
        // Within the half extent out is not positive and adds nothing, so a centre inside the box
        // gets a gap of exactly -radius.
        const double out = std::fabs(Dot(d, Of(s.box.axis[i]))) - s.box.halfExtents[i];
        if (out > 0.0) dist2 += out * out;
    }
    return std::sqrt(dist2) - c.radius;
}

} // namespace

// Steps round the circle: a sample's gap vouches for every angle the centre cannot cross it in.
bool OrbitWindows::Walk(const OrbitCircle& c, const OrbitShape& s, std::uint32_t k) {
    // The distance to a box built on float axes moves a hair faster than the point does.
    const double speed = std::max(std::fabs(c.scale) * c.rho * 1.001, 1e-30);
    const double margin = c.tolerance + c.slack;
    double b = 0.0;
    for (int steps = 0; b < kTwoPi; ++steps) {
        // A gap that lingers near the margin advances by only about margin / speed a step; the cap
        // gives up instead of walking on.
        if (steps == kMaxStepsPerShape) return false;
        const double gap = Gap(c, s, b);
        double next;
        // Twice the margin keeps a certain step at least as long as a doubtful one. With gap 0.05,
        // margin 0.01 and speed 1 the step is 0.04, after which the gap can have shrunk no further
        // than the margin.
        bool certain = std::fabs(gap) >= 2.0 * margin;
        if (certain)
            next = b + (std::fabs(gap) - margin) / speed;
        else
            next = b + margin / speed;
        next = std::min(next, kTwoPi);
        if (certain && gap > 0.0) {
            b = next;
            continue;
        }
        if (!_stretches.empty() && _stretches.back().shape == k && _stretches.back().sure == certain &&
            _stretches.back().end >= b)
            _stretches.back().end = next;
        else
            _stretches.push_back({b, next, k, certain});
        b = next;
    }
    return true;
}

bool OrbitWindows::Build(const OrbitCircle& circle, const std::vector<OrbitShape>& shapes) {
    _segments.clear();
    _stretches.clear();
    _hint = 0;
    if (shapes.size() > kMaxShapes) return false;
    for (std::uint32_t k = 0; k < shapes.size(); ++k)
        if (!Walk(circle, shapes[k], k)) return false;
    _cuts.assign({0.0, kTwoPi});
    for (const Stretch& s : _stretches) {
        _cuts.push_back(s.begin);
        _cuts.push_back(s.end);
    }
    std::sort(_cuts.begin(), _cuts.end());
    _cuts.erase(std::unique(_cuts.begin(), _cuts.end()), _cuts.end());
    for (std::size_t i = 0; i + 1 < _cuts.size(); ++i) {
        // Every stretch edge is a cut, so none falls inside a piece and its midpoint speaks for
        // all of it.
        const double mid = 0.5 * (_cuts[i] + _cuts[i + 1]);
        Segment seg{_cuts[i + 1], 0u, true};
        for (const Stretch& s : _stretches) {
            if (mid < s.begin || mid >= s.end) continue;
            if (s.sure)
                seg.mask |= 1u << s.shape;
            else
                seg.sure = false;
        }
        // One doubtful shape puts the whole piece in doubt; the zero mask lets neighbouring
        // doubtful pieces merge.
        if (!seg.sure) seg.mask = 0;
        if (!_segments.empty() && _segments.back().sure == seg.sure && _segments.back().mask == seg.mask)
            _segments.back().end = seg.end;
        else
            _segments.push_back(seg);
    }
    _segments.back().end = kTwoPi; // an angle a hair below 2 pi still finds a segment
    return true;
}

bool OrbitWindows::At(double b, std::uint32_t& mask) const {
    std::size_t i = _hint;
    // Ends are exclusive: with ends 1, 2 and 2 pi, b = 1 belongs to the second segment. After a
    // wrap from near 2 pi to 0 this loop walks back to the first.
    while (i > 0 && b < _segments[i - 1].end)
        --i;
    while (i + 1 < _segments.size() && b >= _segments[i].end)
        ++i;
    _hint = i;
    const Segment& seg = _segments[i];
    mask = seg.mask;
    return seg.sure;
}

} // namespace orbit
