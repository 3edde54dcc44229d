/*
 * Sends interface coins along curved tweens from one rectangle to another. Fly first clears what
 * is still in the air, then sets the coins on a ring around the source and gives each its own
 * delayed path. Land hides a coin, lowers the count behind flying() and calls onLand.
 */
#include "game/ui/UICoinFlight.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

using namespace orbit;

void UICoinFlight::Awake() {
    HideAll();
}

void UICoinFlight::OnDisable() {
    HideAll();
}

void UICoinFlight::HideAll() {
    for (RectTransform* coin : coins) {
        if (!coin) continue;
        // The tween goes before the coin is hidden, so that an old path cannot keep moving a coin
        // the next flight has placed afresh.
        Tweens::Kill(coin->transform(), false);
        coin->gameObject().SetActive(false);
    }
    _flying = 0;
}

void UICoinFlight::Fly(const RectTransform& from, int count) {
    HideAll();
    if (!target || !isActiveAndEnabled()) return;
    const Vector2 start = from.GetWorldRect().center(), end = target->GetWorldRect().center();
    const int n = std::min(count, static_cast<int>(coins.size()));
    for (int i = 0; i < n; ++i) {
        RectTransform* coin = coins[static_cast<std::size_t>(i)];
        if (!coin) continue;
        coin->gameObject().SetActive(true);
        // Canvas units to screen pixels: the coin's own rectangle as laid out and as drawn.
        const float units = coin->rect().width, pixels = coin->GetWorldRect().width;
        // A coin 50 units wide that is drawn 100 pixels wide gives 2, so the burst radius of 70
        // units becomes 140 pixels. A width of zero falls back to 1.
        const float scale = units > 0.0f ? pixels / units : 1.0f;
        const float angle = 2.0f * Mathf::kPi * static_cast<float>(i) / static_cast<float>(std::max(n, 1));
        const Vector2 burst = start + Vector2(std::cos(angle), std::sin(angle)) * (kBurstRadius * scale);
        // The side vector is the way turned by a quarter turn and scaled to a quarter of its
        // length: for a way of (400, 0), even coins pass +100 and odd ones -100 in y, so
        // neighbours take opposite arcs.
        const Vector2 way = end - burst,
                      side = Vector2(-way.y, way.x) * (i % 2 == 0 ? kArcBulge : -kArcBulge);
        const Vector2 middle = burst + way * 0.5f + side;
        coin->transform().SetPosition(Vector3(burst.x, burst.y, 0.0f));
        ++_flying;
        Tweens::Path(coin->transform(), {Vector3(middle.x, middle.y, 0.0f), Vector3(end.x, end.y, 0.0f)},
                     kFlightSeconds, PathType::CatmullRom)
            .SetEase(Ease::InQuad)
            .SetDelay(kStaggerSeconds * static_cast<float>(i))
            .OnComplete([this, coin] { Land(*coin); });
    }
}

void UICoinFlight::Land(RectTransform& coin) {
    coin.gameObject().SetActive(false);
    _flying = std::max(0, _flying - 1);
    if (onLand) onLand();
}
