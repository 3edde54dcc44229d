/*
 * Asks the store service for a review token on creation and spends it when the store dialog is
 * launched. Both service calls follow one pattern: a callback fills a shared Pending, and a
 * coroutine looks at it once a frame until it is done. Completions arrive through Update, so the
 * routines wait for as long as the component is not updated.
 */
#include "game/services/InAppReviewController.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "game/core/PublisherServices.h"
#include "platform/StoreReview.h"

using namespace orbit;
using orbit::platform::ReviewResult;
using orbit::platform::StoreReview;

// Filled by the service's callback. Shared with it, so a controller destroyed before the
// completion arrives leaves the callback nothing dangling to write to.
struct InAppReviewController::Pending {
    bool done = false;
    ReviewResult result;
};

namespace {
StoreReview& BuiltIn() {
    static StoreReview review;
    return review;
}
StoreReview* g_service = nullptr;
} // namespace

StoreReview& InAppReviewController::storeReview() {
    return g_service ? *g_service : BuiltIn();
}
void InAppReviewController::UseStoreReview(StoreReview* service) {
    g_service = service;
}
void InAppReviewController::ResetStatics() {
    _instance.Reset();
    g_service = nullptr;
    // The built-in service is a static that lives on, so a fresh value is assigned to drop its
    // state.
    BuiltIn() = StoreReview();
}

void InAppReviewController::Awake() {
    _instance = this;
    // Read once: a remote value that changes later does not alter this controller's choice.
    _isShowRateUsAndroid = GetShowRateUsAndroid();
    // Set before InitReview starts, because that routine calls through it. A later UseStoreReview
    // does not reach a controller that is already awake.
    _client = &storeReview();
    StartCoroutine(InitReview());
}

void InAppReviewController::Update() {
    if (_client) _client->Update();
}

bool InAppReviewController::GetShowRateUsAndroid() const {
    return PublisherServices::Instance().GetRemoteBool(ShowNativeRateUsKey, false);
}

void InAppReviewController::ShowRateUs() {
    // With the flag off and no panel set, the call does nothing.
    if (_isShowRateUsAndroid) {
        StartCoroutine(ShowStoreReview());
    } else if (RateUsPanel) {
        RateUsPanel->SetActive(true);
    }
}

orbit::Routine InAppReviewController::InitReview() {
    auto pending = std::make_shared<Pending>();
    _client->RequestReviewFlow([pending](const ReviewResult& result) {
        // The result is stored before done is raised, since done is what the waiting loop tests.
        pending->result = result;
        pending->done = true;
    });
    while (!pending->done)
        co_await NextFrame();
    if (!pending->result.ok) {
        Debug::Log("InAppReviewTask: " + pending->result.error);
        co_return;
    }
    _reviewToken = pending->result.token;
    co_await NextFrame();
}

orbit::Routine InAppReviewController::ShowStoreReview() {
    auto pending = std::make_shared<Pending>();
    _client->LaunchReviewFlow(_reviewToken, [pending](const ReviewResult& result) {
        pending->result = result;
        pending->done = true;
    });
    while (!pending->done)
        co_await NextFrame();
    // Cleared before the outcome is tested, so a failed launch uses up the token too.
    _reviewToken.clear();
    if (!pending->result.ok) Debug::Log("InAppReview: " + pending->result.error);
}
