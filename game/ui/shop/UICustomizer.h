#pragma once
// Gives the add-ball, merge and add-ring buttons the icons and labels of the current level.
#include "engine/Component.h"

namespace orbit {
class Image;
class Text;
} // namespace orbit

class UICustomizer : public orbit::Component {
public:
    orbit::Image* addBallIcon = nullptr;
    orbit::Image* mergeBallIcon = nullptr;
    orbit::Image* addRingIcon = nullptr;
    orbit::Text* addBallText = nullptr;
    orbit::Text* mergeBallText = nullptr;
    orbit::Text* addRingText = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void SetImages();
};
