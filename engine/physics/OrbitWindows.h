#pragma once
// Where a sphere carried round a circle meets still shapes, by the angle on the circle.
//
// The circle is that of a sphere that turns with a pivot's spin about the pivot's own z axis: its
// centre is origin + scale * turn * (rho cos b, rho sin b, height), `turn` the rotation a
// quaternion stands for whatever its length. Build walks the circle once in double precision and keeps, for
// every angle, which shapes the sphere certainly overlaps and which it certainly misses, where
// "certainly" means by more than the circle's slack and tolerance in distance; the angles near an
// edge, where float rounding could tip the exact test either way, are left in doubt. A point's
// distance to a shape moves at most as fast as the point, so one sample vouches for every angle
// within its distance to the doubt.
#include <cstdint>
#include <vector>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/physics/BoxCollider.h"

namespace orbit {

// A still collider's world shape, the very values the exact test reads.
struct OrbitShape {
    bool sphere;
    Vector3 center; // a sphere's
    float radius;
    OrientedBox box;
};

struct OrbitCircle {
    double origin[3];
    double scale;
    Quaternion turn;
    double rho;
    double height;
    float radius;     // the sphere's world radius
    double slack;     // how far the real centre may be from the circle's, in world distance
    double tolerance; // the float path's rounding, in world distance
};

class OrbitWindows {
public:
    static constexpr int kMaxShapes = 32;

    // False when the shapes are too many or an edge could not be pinned down (a sphere grazing a
    // shape along its whole way).
    bool Build(const OrbitCircle& circle, const std::vector<OrbitShape>& shapes);
    // True when the angle b (0 <= b < 2 pi) is certain; mask then holds the shapes overlapped (bit k
    // for shapes[k]).
    bool At(double b, std::uint32_t& mask) const;
    // Takes another circle's windows (its scratch stays behind).
    void CopyFrom(const OrbitWindows& other) {
        _segments = other._segments;
        _hint = other._hint;
    }

private:
    struct Segment {
        double end; // the segment runs from the previous one's end
        std::uint32_t mask;
        bool sure;
    };
    struct Stretch {
        double begin, end;
        std::uint32_t shape;
        bool sure; // certainly overlapping; otherwise in doubt (between stretches: certainly apart)
    };
    bool Walk(const OrbitCircle& c, const OrbitShape& s, std::uint32_t k);

    std::vector<Segment> _segments;
    std::vector<Stretch> _stretches; // scratch, kept for its storage
    std::vector<double> _cuts;       // scratch
    mutable std::size_t _hint = 0;   // the last segment found: the angle moves little between frames
};

} // namespace orbit
