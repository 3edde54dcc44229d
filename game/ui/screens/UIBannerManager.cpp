/*
 * The first manager to wake claims the shared instance, is kept across scene loads and listens for
 * banner changes, which switch both background objects together. Either object may be left unset.
 */
#include "game/ui/screens/UIBannerManager.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "game/services/AdController.h"

void UIBannerManager::Awake() {
    if (_instance.get() && _instance.get().Get() != this) {
        // The first manager stays the one the advert controller uses.
        orbit::Object::Destroy(&gameObject());
        // Leaving here keeps a duplicate from replacing the instance or adding a second listener
        // in the time before its object is gone.
        return;
    }
    _instance.get() = this;
    scene().DontDestroyOnLoad(&gameObject());
    AdController::OnBannerShown.Add(this, &UIBannerManager::OnBannerShown);
}

void UIBannerManager::OnDestroy() {
    AdController::OnBannerShown.Remove(this, &UIBannerManager::OnBannerShown);
}

void UIBannerManager::OnBannerShown(bool shown) {
    if (shown)
        ActivateBannerBackground();
    else
        DeactivateBannerBackground();
}

void UIBannerManager::ActivateBannerBackground() {
    if (bannerBackground) bannerBackground->SetActive(true);
    if (bannerBackgroundSafeArea) bannerBackgroundSafeArea->SetActive(true);
}

void UIBannerManager::DeactivateBannerBackground() {
    if (bannerBackground) bannerBackground->SetActive(false);
    if (bannerBackgroundSafeArea) bannerBackgroundSafeArea->SetActive(false);
}
