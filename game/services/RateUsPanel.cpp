#include "game/services/RateUsPanel.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/UrlOpener.h"

using namespace orbit;
using orbit::platform::UrlOpener;

namespace {
UrlOpener& BuiltIn() {
    static UrlOpener opener(UrlOpener::Mode::Record);
    return opener;
}
UrlOpener* g_opener = nullptr;
} // namespace

UrlOpener& RateUsPanel::urlOpener() {
    return g_opener ? *g_opener : BuiltIn();
}
void RateUsPanel::UseUrlOpener(UrlOpener* opener) {
    g_opener = opener;
}
void RateUsPanel::ResetStatics() {
    g_opener = nullptr;
}

void RateUsPanel::OnEnable() {
    if (button) button->interactable = false;
    FillStar(0);
}

void RateUsPanel::FillStar(int val) {
    rate = val;
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (stars[i]) stars[i]->SetActive(i < val);
    if (rate > 0 && button) button->interactable = true;
}

void RateUsPanel::ButtonClick() {
    if (rate > 3) urlOpener().Open(StorePageUrl());
    // The content sits inside the panel: closing its parent closes the whole panel.
    if (Transform* parent = transform().parent()) parent->gameObject().SetActive(false);
}

void RateUsPanel::NotNowClick() {
    // Without it the panel was a modal with no way out but rating.
    rate = 0;
    ButtonClick();
}
