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

    // `unit`: framebuffer pixels per layout unit; `seconds`: a clock for the animation; `held`:
    // where a finger that went down on the advert is held (null: none), so the control under it
    // looks pressed.
    void Draw(Painter2D& painter, const Rect& area, float unit, double seconds,
              const Vector2* held = nullptr);
    // A tap (a finger lifted) while the advert shows; the control skips or closes it.
    void Tap(Vector2 framebufferPoint);

    // Where the last frame drew Skip or Close, framebuffer pixels.
    const Rect& control() const { return _control; }

private:
    Rect _control;
};

} // namespace orbit::window
