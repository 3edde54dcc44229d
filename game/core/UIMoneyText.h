#pragma once
// The money label: follows the balance while enabled and refreshes at every level reset. A load
// alone changes nothing shown; the next reset or change does.
#include <string>

#include "engine/Component.h"

class UIMoneyText : public orbit::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Shows GetTextFromInt(CurrentCurrency).
    void SetText();
    // Shows GetTextFromInt of the announced balance.
    void OnCurrencyChanged(int amount);

    // The text shown now.
    const std::string& text() const { return _shown; }

private:
    void Show(const std::string& text);

    std::string _shown;
};
