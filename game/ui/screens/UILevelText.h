#pragma once
// The level label: "LEVEL 7", or "TARGET 2.00M$" when the remote switch target_text_on is on.
#include "engine/Component.h"

namespace orbit {
class Text;
}

class UILevelText : public orbit::Component {
public:
    orbit::Text* _levelText = nullptr; // the label
    int price = 0;                     // the target price last shown

    void OnEnable() override;
    void OnDisable() override;
    void OnLevelReset();

private:
    void SetText();
};
