/*
 * Paints a simulated advert across the given area and turns a tap on its control into a skip on
 * the network. Drawing and tapping each look the network up afresh through the publisher services,
 * so under services without one nothing is drawn or skipped. Draw stores the control's rectangle
 * in framebuffer pixels and Tap tests against it, so a tap is judged by the last frame drawn.
 */
#include "app/window/AdvertOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/window/IconPainter.h"
#include "content/services/LocalPublisherServices.h"
#include "game/core/PublisherServices.h"

namespace orbit::window {

// The cast is the test for the local services, so every caller has to cope with null.
orbit::platform::SimulatedAdNetwork* AdvertOverlay::Network() {
    auto* local = dynamic_cast<LocalPublisherServices*>(&PublisherServices::Instance());
    return local ? &local->adNetwork() : nullptr;
}

bool AdvertOverlay::Showing() {
    auto* network = Network();
    return network && network->IsShowingAdvert();
}

// Checks only that the network exists, not that an advert is showing; the caller finds that out
// from Showing.
void AdvertOverlay::Draw(Painter2D& painter, const Rect& a, float u, double seconds, const Vector2* held) {
    auto* network = Network();
    if (!network) return;
    const bool rewarded = network->ShowingKind() == orbit::platform::AdvertKind::Rewarded;
    painter.Gradient(a, Color(0.16f, 0.10f, 0.32f), Color(0.03f, 0.03f, 0.08f));
    // A house advert: a little orbit of balls around a glowing core.
    const Vector2 c{a.center().x, a.center().y + 160 * u};
    const float t = static_cast<float>(seconds);
    painter.Glow(c, 330 * u, Color(1.0f, 0.75f, 0.3f, 0.35f));
    painter.Circle(c, 250 * u, Color(1, 1, 1, 0.25f), 4 * u);
    const Color balls[4] = {Color(0.36f, 0.72f, 1.0f), Color(1.0f, 0.45f, 0.55f), Color(0.45f, 0.9f, 0.5f),
                            Color(1.0f, 0.8f, 0.25f)};
    for (int i = 0; i < 4; ++i) {
        // 1.5708 is a quarter turn in radians, so the four balls stay evenly spaced while they
        // circle at 1.3 radians a second, about 4.8 seconds a lap.
        float ang = t * 1.3f + static_cast<float>(i) * 1.5708f;
        IconPainter::Pictogram(painter, "ball",
                               {c.x + 250 * u * std::cos(ang), c.y + 250 * u * std::sin(ang)}, 120 * u,
                               balls[i]);
    }
    IconPainter::Pictogram(painter, "star", c, 170 * u, Color(1.0f, 0.85f, 0.3f));
    painter.Text(FontFace::Bold, 84 * u, "ORBIT MERGE", a.center().x, a.center().y - 250 * u, Color::White(),
                 TextAlign::Center);
    painter.Text(FontFace::Regular, 46 * u,
                 rewarded ? "Watch to the end for your reward" : "Thanks for playing!", a.center().x,
                 a.center().y - 330 * u, Color(1, 1, 1, 0.8f), TextAlign::Center);
    painter.Text(FontFace::Regular, 34 * u, "Advertisement", a.xMin() + 40 * u, a.yMax() - 80 * u,
                 Color(1, 1, 1, 0.55f));

    // Countdown: seconds left in a ring that empties.
    const double remaining = network->AdvertRemainingSeconds();
    // The floor keeps the division below defined when the advert's length is set to zero.
    const double total = std::max(network->Settings().advertSeconds, 0.001);
    const Vector2 cc{a.center().x, a.yMin() + 300 * u};
    painter.Circle(cc, 90 * u, Color(1, 1, 1, 0.15f));
    const float fraction = static_cast<float>(std::clamp(remaining / total, 0.0, 1.0));
    // The ring is not swept by angle: the clip's left edge stays put while its width follows the
    // fraction, so the ring vanishes from right to left. With 15 of 30 seconds left the clip is 95
    // units wide and ends at the centre, leaving the left half.
    Rect clip(cc.x - 95 * u, cc.y - 95 * u, 190 * u * fraction, 190 * u);
    painter.RoundedRect(Rect(cc.x - 90 * u, cc.y - 90 * u, 180 * u, 180 * u), Color(1.0f, 0.8f, 0.25f),
                        90 * u, 10 * u, &clip);
    char text[16];
    // Rounded up, so 2.1 seconds left reads 3.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::ceil(remaining)));
    painter.Text(FontFace::Bold, 80 * u, text, cc.x, cc.y - 28 * u, Color::White(), TextAlign::Center);

    // Skip (rewarded: forfeits the reward) or close control, top right.
    // 140 units: a finger's 44 CSS px on the narrowest phone.
    _control = Rect(a.xMax() - 260 * u, a.yMax() - 190 * u, 220 * u, 140 * u);
    // Held, it sinks a little and lights up white with dark words, as a finger on it expects.
    const bool pressed = held && _control.Contains(*held);
    // Only the drawn shape shrinks; _control keeps its full size, so pressing near the edge does
    // not lose the control. The corner radius shrinks by the same inset to keep the ends round:
    // 140 units high with radius 70, pressed 128 with radius 64.
    const float inset = pressed ? 6 * u : 0.0f;
    const Rect shown(_control.x + inset, _control.y + inset, _control.width - 2 * inset,
                     _control.height - 2 * inset);
    painter.RoundedRect(shown, pressed ? Color(1, 1, 1, 0.9f) : Color(1, 1, 1, 0.18f), 70 * u - inset);
    painter.RoundedRect(shown, Color(1, 1, 1, 0.6f), 70 * u - inset, 3 * u);
    painter.Text(FontFace::Bold, (pressed ? 40 : 44) * u, rewarded ? "Skip \xE2\x96\xB6" : "Close \xC3\x97",
                 shown.center().x, shown.center().y - (pressed ? 14 : 16) * u,
                 pressed ? Color(0.1f, 0.06f, 0.22f) : Color::White(), TextAlign::Center);
}

// Both labels, Skip and Close, lead to the same call; what it means for a reward is left to the
// network.
void AdvertOverlay::Tap(Vector2 p) {
    if (_control.Contains(p))
        if (auto* network = Network()) network->Skip();
}

} // namespace orbit::window
