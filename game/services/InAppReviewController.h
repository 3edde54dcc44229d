#pragma once
// Prepares the store's review dialog at start-up and, when asked for a rating prompt, launches it
// or opens the game's own rating panel; the remote flag "show_native_android_rate_us" chooses.
// Errors of the store service are only logged.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/World.h"

namespace orbit {
class GameObject;
namespace platform {
class StoreReview;
}
} // namespace orbit

class InAppReviewController : public orbit::Component {
public:
    static constexpr const char* kShowNativeRateUsKey = "show_native_android_rate_us";

    // The most recently created controller.
    static InAppReviewController* Instance() { return _instance.get().Get(); }

    // Scene data: the game's own rating panel, shown when the store dialog is not used.
    orbit::GameObject* RateUsPanel = nullptr;

    void Awake() override;
    void Update() override; // delivers the store service's completions

    // The store's dialog when the remote flag asks for it, else the game's own panel: opened by
    // `openPanel` when given (the screen manager queues it as a card), else activated.
    void ShowRateUs(const std::function<void()>& openPanel = {});

    const std::string& reviewToken() const { return _reviewToken; }
    bool isShowRateUsAndroid() const { return _isShowRateUsAndroid; }

    // The store review service; a built-in one until UseStoreReview (null goes back to it).
    static orbit::platform::StoreReview& storeReview();
    static void UseStoreReview(orbit::platform::StoreReview* service);

private:
    struct Pending; // one service call's outcome; shared with its callback

    bool GetShowRateUsAndroid() const;
    orbit::Routine InitReview();
    orbit::Routine ShowStoreReview();

    orbit::platform::StoreReview* _client = nullptr;
    std::string _reviewToken; // empty until delivered, and again after each launch
    bool _isShowRateUsAndroid = false;

    static inline orbit::HeldValue<orbit::Ref<InAppReviewController>> _instance;
};
