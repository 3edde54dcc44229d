#include "game/services/RateUsPanel.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "platform/UrlOpener.h"

using namespace orbit;
using orbit::platform::UrlOpener;

namespace {
struct Opener {
    UrlOpener builtIn{UrlOpener::Mode::Record};
    UrlOpener* installed = nullptr;
};
Opener& Held() {
    return World::Get<Opener>();
}
} // namespace

UrlOpener& RateUsPanel::urlOpener() {
    Opener& opener = Held();
    return opener.installed ? *opener.installed : opener.builtIn;
}
void RateUsPanel::UseUrlOpener(UrlOpener* opener) {
    Held().installed = opener;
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
