#pragma once
// The game's own rating panel: five stars, a submit control and a "Not now" control. Four or five
// stars open the game's store page; any rating closes the panel (the parent of this content object).
// "Not now" closes it as a submit without a rating does: it opens nothing.
#include <string>
#include <vector>

#include "engine/Component.h"

namespace orbit {
class Button;
class GameObject;
namespace platform {
class UrlOpener;
}
} // namespace orbit

class RateUsPanel : public orbit::Component {
public:
    int rate = 0;                          // stars chosen, 0 ... 5
    orbit::Button* button = nullptr;       // the submit control
    std::vector<orbit::GameObject*> stars; // filled-star images, from the first star

    // Settings: the store page is storePageAddress followed by packageIdentifier.
    std::string storePageAddress = "market://details?id=";
    std::string packageIdentifier = "com.orbitmerge.game";

    void OnEnable() override;

    void FillStar(int val); // the star controls call it with 1 ... 5
    void ButtonClick();     // the submit control
    void NotNowClick();     // the "Not now" control: the way out without rating

    std::string StorePageUrl() const { return storePageAddress + packageIdentifier; }

    // Where addresses are opened; a recording opener (never starts a program) until UseUrlOpener
    // (null goes back to it). The desktop program installs a launching one.
    static orbit::platform::UrlOpener& urlOpener();
    static void UseUrlOpener(orbit::platform::UrlOpener* opener);
};
