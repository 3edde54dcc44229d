#pragma once
// The level label: "LEVEL 7", or "TARGET 2.00M$" when the remote switch target_text_on is on.
#include "engine/Component.h"

namespace orbit {
class Text;
}

class UILevelText : public orbit::Component {
public:
    orbit::Text*& levelText() { return _levelText; }
    orbit::Text* levelText() const { return _levelText; }
    int price = 0; // the target price last shown

    void OnEnable() override;
    void OnDisable() override;
    void OnLevelReset();

private:
    // Editor values: the scene's builder sets them through the accessors above.
    orbit::Text* _levelText = nullptr; // the label

    void SetText();
};
