#include "engine/ui/KeepInsideCanvas.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace orbit {

void KeepInsideCanvas::Keep() {
    RectTransform& rect = RectTransform::Of(gameObject());
    Canvas* canvas = rect.rootCanvas();
    if (!canvas) return;
    // A position other than the one set here last came from the layout (a new one, or a pose).
    const Vector2 now = rect.anchoredPosition();
    if (!_placed || now != _moved) _laidOut = now;
    _placed = true;
    // Canvas units per unit of the parent's space, which may be scaled.
    const Transform* parent = rect.transform().parent();
    const float scale = parent ? parent->lossyScale().x / canvas->scaleFactor() : 1.0f;
    if (scale == 0.0f) return;
    // Where the box stands when laid out, in canvas units.
    const Rect box = rect.GetCanvasRect();
    const float offset = (now.x - _laidOut.x) * scale;
    const float left = box.xMin() - offset, right = box.xMax() - offset;
    const float width = canvas->canvasSize().x;
    float shift = 0.0f;
    if (left < margin)
        shift = margin - left;
    else if (right > width - margin)
        shift = width - margin - right;
    _moved = _laidOut + Vector2(shift / scale, 0.0f);
    if (_moved != now) rect.SetAnchoredPosition(_moved);
}

} // namespace orbit
