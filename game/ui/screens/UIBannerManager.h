#pragma once
// Shows or hides the background that frames the advert banner, as AdController::OnBannerShown says.
// One live manager survives scene loads; a later one destroys its own object.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace orbit {
class GameObject;
class RectTransform;
} // namespace orbit

class UIBannerManager : public orbit::Component {
public:
    static UIBannerManager* Instance() { return _instance.get().Get(); }

    orbit::GameObject* bannerBackground = nullptr;
    orbit::GameObject* bannerBackgroundSafeArea = nullptr;
    orbit::RectTransform* bannerRect = nullptr;     // layout only
    orbit::RectTransform* bannerSafeRect = nullptr; // layout only

    void Awake() override;
    void OnDestroy() override;
    void ActivateBannerBackground();
    void DeactivateBannerBackground();

private:
    void OnBannerShown(bool shown);

    static inline orbit::HeldValue<orbit::Ref<UIBannerManager>> _instance;
};
