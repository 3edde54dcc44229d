#pragma once
// Text drawn in the world at the object's transform, facing the camera.
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace orbit {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Component {
public:
    std::string text;
    Color color = Color::White();
    float characterSize = 0.1f; // world height of one line at scale 1
    int fontSize = 48;
    TextAlignment alignment = TextAlignment::Center;
};

} // namespace orbit
