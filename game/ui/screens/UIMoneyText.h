#pragma once
// The money label: follows the balance while enabled and refreshes at every level reset. A load
// alone changes nothing shown; the next reset or change does. It bumps (grows and settles back)
// whenever the balance it shows grows.
#include "engine/Component.h"

namespace orbit {
class Text;
}

class UIMoneyText : public orbit::Component {
public:
    static constexpr float kBumpScale = 1.15f;
    static constexpr float kBumpSeconds = 0.25f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Shows GetTextFromInt(CurrentCurrency).
    void SetText();
    // Shows GetTextFromInt of the announced balance.
    void OnCurrencyChanged(int amount);

    // Scene data: the label (the Text on this object when not set).
    void SetLabel(orbit::Text* label) { _moneyText = label; }
    orbit::Text* label() const { return _moneyText; }

    // A little jump of the label: the balance grew, or money flying to it landed.
    void Bump();

private:
    void Show(int amount);

    orbit::Text* _moneyText = nullptr;
    int _shownAmount = 0;
};
