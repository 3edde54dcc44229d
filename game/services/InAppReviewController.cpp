/*
 * Runs the store review in two steps: InitReview obtains a token at creation and ShowStoreReview
 * spends it. Each coroutine shares a Pending with its callback and looks at it once per frame,
 * while Update drives the client so that completions can arrive. ShowRateUs chooses between the
 * store dialog and the game's panel by a flag read once in Awake.
 */
#include "game/services/InAppReviewController.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/core/PublisherServices.h"
#include "game/core/RemoteValues.h"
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
struct Store {
    StoreReview builtIn;
    StoreReview* service = nullptr;
};
Store& Held() {
    return orbit::World::Get<Store>();
}
} // namespace

StoreReview& InAppReviewController::storeReview() {
    Store& store = Held();
    return store.service ? *store.service : store.builtIn;
}
void InAppReviewController::UseStoreReview(StoreReview* service) {
    Held().service = service;
}

void InAppReviewController::Awake() {
    _instance.get() = this;
    _isShowRateUsAndroid = GetShowRateUsAndroid();
    // Must be set before InitReview starts, which calls through it. It is kept from here on, so a
    // later UseStoreReview does not change the client of this controller.
    _client = &storeReview();
    StartCoroutine(InitReview());
}

void InAppReviewController::Update() {
    if (_client) _client->Update();
}

bool InAppReviewController::GetShowRateUsAndroid() const {
    const RemoteValue* row = RemoteValues::Find(kShowNativeRateUsKey);
    // The fallback comes from the key's row in RemoteValues; without a row it is false, which
    // selects the game's own panel.
    return PublisherServices::Instance().GetRemoteBool(kShowNativeRateUsKey, row && row->DefaultSwitch());
}

void InAppReviewController::ShowRateUs(const std::function<void()>& openPanel) {
    if (_isShowRateUsAndroid) {
        StartCoroutine(ShowStoreReview());
    } else if (openPanel) {
        openPanel();
    } else if (RateUsPanel) {
        RateUsPanel->SetActive(true);
    }
}

orbit::Routine InAppReviewController::InitReview() {
    auto pending = std::make_shared<Pending>();
    _client->RequestReviewFlow([pending](const ReviewResult& result) {
        pending->result = result;
        pending->done = true;
    });
    // There is no time limit: the wait ends only when the callback runs. A completion delivered
    // during the request itself skips the loop.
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
    // Cleared on success and failure alike, so a spent token is not kept for a later launch.
    _reviewToken.clear();
    if (!pending->result.ok) Debug::Log("InAppReview: " + pending->result.error);
}
