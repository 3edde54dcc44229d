#pragma once
// Base of every priced upgrade button of the in-game screen (the five upgrades and the next-level
// button). It holds the price parameters from the remote economy and the price formula, the button
// level (purchases made) and its stored-settings keys, the interactable state recomputed on every
// change of money, the purchase step and the free rewarded-upgrade offer of an unaffordable button.
// A subclass says whether its upgrade applies, applies it and names its price.
//
// Keys: "ButtonLevel<buttonId>" globally, "<level number>ButtonLevel<buttonId>" per level. Loads
// follow Helpers::IsLevelSystemLoadActive(), saves the remote switch levelSystemActive alone.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/World.h"
#include "game/core/ISavedButton.h"

namespace orbit {
class Button;
class GameObject;
class Text;
} // namespace orbit
class UIObject;
class ButtonStatusController;

class UIInGameButton : public orbit::Component, public ISavedButton {
public:
    static constexpr float kFreeOfferMinSeconds = 30.0f; // no free offer before this much game time
    // The highest button level: the last whose triangular price term level*(level+1) fits 32 bits.
    // Stored levels are read within 0..MaxButtonLevel and purchases stop raising it there.
    static constexpr int kMaxButtonLevel = 46340;

    // --- Editor values -------------------------------------------------------------------------
    UIObject* freeRwButton = nullptr; // the free-upgrade offer of this button
    orbit::Button*& button() { return _button; }
    orbit::Button* button() const { return _button; }
    orbit::Text* priceText = nullptr;                            // shows the current price
    int buttonId = 0;                                            // number inside the save keys
    orbit::Color interactablePriceColor = orbit::Color::White(); // price colour while interactable
    std::string remoteString;                                    // econ key of the price parameters
    std::string defaultValueString;                              // passed along with the econ key
    ButtonStatusController* buttonStatusController = nullptr;    // told about interactable changes
    std::string eventName;                                       // analytics source of a purchase
    orbit::GameObject* blockedCaption = nullptr;                 // shown while the upgrade does not apply
    orbit::Text* blockedCaptionText = nullptr;                   // ... saying why (BlockedCaption)

    // --- State ---------------------------------------------------------------------------------
    bool isSealed = false; // set by the tutorial: never interactable meanwhile
    const std::string buttonLevelString = "ButtonLevel";

    // The price formula at button level `level` with the present price parameters.
    std::int32_t GetPrice(int level) const;
    // Saves the button level under the key chosen by the remote switch levelSystemActive.
    void SaveState() override;
    // Reads the button level of the current level (key chosen by IsLevelSystemLoadActive()).
    // Besides every enabling, the level manager calls it at each level load, so that a save made
    // before the button is next enabled writes the new level's count, not the old one's.
    void LoadState() override;
    // Applies the upgrade without paying, counting or reporting (free rewarded upgrade), after
    // testing again that it applies now; false (and a log line) when it does not.
    bool ExternalApplyUpgrade();

    virtual bool IsUpgradeApplicable() = 0;
    virtual void ApplyUpgrade() = 0;
    // The purchase step: apply, pay the current price, count, report. Bound to the widget's click.
    virtual void BuyUpgrade();
    virtual void OnButtonEnabled();  // after an evaluation that found the button interactable
    virtual void OnButtonDisabled(); // after one that found it not interactable
    virtual std::int32_t GetCurrentPrice() = 0;
    // Why the upgrade does not apply, in a word for the button ("FULL", "MAX", "NO MATCH"); empty:
    // no caption.
    virtual const char* BlockedCaption() const { return ""; }
    // Whether the price still means something while the caption shows: a button at its top ("MAX")
    // has no next purchase, so it shows no price.
    virtual bool PricedWhileBlocked() const { return true; }

    // Re-evaluates the button for `currency` (the money event's handler).
    void OnCurrencyChanged(int currency);

    // Read-outs for tools and tests.
    int buttonLevel() const { return _currentButtonLevelIndex; }
    bool interactable() const;
    std::int32_t incrementValue() const { return _incrementValue; }
    float expRatio() const { return _expRatio; }
    // The two keys of this button on the current level.
    std::string GlobalKey() const;
    std::string LevelScopedKey() const;

    void OnEnable() override;  // InitializeButton
    void OnDisable() override; // save (plain mode), leave the events, drop the click listener
    void Start() override;     // one more evaluation with the present money
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    void InitializeButton();
    void SetEconValues();
    void SetPriceText(bool interactable);
    // One purchase more, saturating at MaxButtonLevel.
    void RaiseButtonLevel();
    void ShowBlockedCaption(bool show);
    // The last purchase steps: the button tested again with the present money at its new price, and
    // the game manager told (it saves the first purchase of a start at once).
    void EvaluateAfterPurchase();
    bool IsFreeRwUpgradeAvailable();

    std::int32_t _priceBase = 0;               // price of level 0
    std::int32_t _incrementValue = 0;          // linear increase per level
    float _expRatio = 0.0f;                    // weight of the triangular term
    std::int32_t _currentButtonLevelIndex = 0; // purchases made with this button

private:
    // Game time of the last free upgrade any button granted; none yet at the start.
    static inline orbit::HeldValue<std::optional<float>> _lastFreeUpgradeAt;

    // Editor values: the scene's builder sets them through the accessors above.
    orbit::Button* _button = nullptr; // the widget the player taps

    // What the price label was last given: the money announcements re-evaluate the button at every
    // pass, and the text is formatted again only when the price or the separator changed.
    struct ShownPrice {
        const orbit::Text* label = nullptr;
        std::int32_t price = 0;
        std::uint64_t separatorChanges = 0;
        bool operator==(const ShownPrice&) const = default;
    };

    ShownPrice _shownPrice;
    bool oldStatus = true;     // interactable state of the previous evaluation
    bool _warnedLevel = false; // a stored level outside the range was reported
};
