#pragma once
// Coins that fly from where money is handed over to the money label, so that a sum collected off a
// card is seen to land where the money is: they burst out around the sum, then follow one after
// another in an arc to the label, and hide there as each lands. A second flight
// starts the coins afresh; switched off, they hide at once.
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace orbit {
class RectTransform;
}

class UICoinFlight : public orbit::Component {
public:
    static constexpr float kFlightSeconds = 0.55f;  // from the burst to the label, per coin
    static constexpr float kStaggerSeconds = 0.07f; // between one coin's start and the next
    static constexpr float kBurstRadius = 70.0f;    // canvas units around the sum
    static constexpr float kArcBulge = 0.25f;       // of the way, sideways at its middle

    // Scene data.
    std::vector<orbit::RectTransform*> coins; // hidden until a flight, on a canvas over the bars
    orbit::RectTransform* target = nullptr;   // where they land: the money label
    std::function<void()> onLand;             // each time a coin lands (the label bumps)

    // `count` coins (at most all) from the centre of `from` to the money label.
    void Fly(const orbit::RectTransform& from, int count);
    bool flying() const { return _flying > 0; }

    void Awake() override;
    void OnDisable() override;

private:
    void Land(orbit::RectTransform& coin);
    void HideAll();

    int _flying = 0; // coins on their way
};
