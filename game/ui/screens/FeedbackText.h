#pragma once
// Shakes its object's scale once each time it is shown, then hides it again.
#include "engine/Component.h"

class FeedbackText : public orbit::Component {
public:
    static constexpr float kShakeSeconds = 1.5f;

    void OnEnable() override;
};
