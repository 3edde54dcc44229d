#pragma once
// A sprite drawn into the rectangle. Sprites are names the renderer knows ("button_round",
// "icon_add_ball", ...); an empty name draws a plain rectangle of the colour.
// A Filled image draws only the part given by fillAmount: with the Horizontal method from the
// left edge (fillOrigin 0) or the right edge (fillOrigin 1), with Vertical from the bottom (0) or
// the top (1).
#include <string>

#include "engine/ui/Graphic.h"

namespace orbit {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool preserveAspect = false;

    float fillAmount() const { return _fillAmount; }
    // Clamped to 0 ... 1; a NaN reads as 0 so the bar never draws garbage.
    void SetFillAmount(float amount);

private:
    float _fillAmount = 1.0f;
};

} // namespace orbit
