#pragma once
// The simulated network's advert, drawn over the whole game while it shows (the game waits
// meanwhile): a house advert with a countdown ring and a Skip (rewarded) or Close control.
#include "app/window/Painter2D.h"
#include "engine/ui/Rect.h"

namespace orbit::platform {
class SimulatedAdNetwork;
}

namespace orbit::window {

class AdvertOverlay {
public:
    // The simulated network of the local publisher services; null under any other.
    static orbit::platform::SimulatedAdNetwork* Network();
    static bool Showing();

    // `unit`: framebuffer pixels per layout unit; `seconds`: a clock for the animation.
    void Draw(Painter2D& painter, const Rect& area, float unit, double seconds);
    // A tap while the advert shows; the control skips or closes it.
    void Tap(Vector2 framebufferPoint);

private:
    Rect _control; // where the last frame drew Skip or Close
};

} // namespace orbit::window
