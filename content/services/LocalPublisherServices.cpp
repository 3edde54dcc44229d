/*
 * Answers the game's remote value, advert and analytics calls from objects held in this process.
 * Each remote lookup passes through Usable first and falls back to the caller's default when the
 * key has no value of the right kind. Advert calls go straight to the network object, and its
 * notifications come back through the forwarder as events or as the rewarded callback. Analytics
 * and attribution calls are stamped with the engine's time before they are passed on.
 */
#include "content/services/LocalPublisherServices.h"

#include <locale>
#include <sstream>

#include "engine/Debug.h"
#include "engine/Time.h"

using orbit::platform::RemoteConfigFile;
using orbit::platform::RemoteKind;
using orbit::platform::RemoteValueState;

namespace {
// Used for warning texts. The classic locale keeps the decimal point whatever the global locale
// is, so 0.5 never reads as "0,5". The stream's default precision gives six significant digits.
std::string FloatText(float value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}
} // namespace

LocalPublisherServices::LocalPublisherServices() {
    // The network is given the address of a member, which is one reason this object must not be
    // copied or moved.
    _adNetwork.AddListener(&_adForwarder);
}

LocalPublisherServices::~LocalPublisherServices() {
    // Runs before the members are destroyed, so the network does not keep a pointer to a forwarder
    // that is gone.
    _adNetwork.RemoveListener(&_adForwarder);
}

LocalPublisherServices::LocalPublisherServices(RemoteConfigFile remoteConfig)
    : _remoteConfig(std::move(remoteConfig)) {
    _adNetwork.AddListener(&_adForwarder);
    // Problems of the file itself (not JSON, unreadable) were printed while it was read.
    _remoteWarnings = _remoteConfig.Warnings();
}

// A missing key gives false without a warning, since having no remote value is a normal case. Only
// a value of the wrong kind is reported.
bool LocalPublisherServices::Usable(const std::string& key, RemoteKind kind, const std::string& defaultText) {
    const RemoteValueState state = _remoteConfig.State(key, kind);
    if (state == RemoteValueState::Present) return true;
    // The insert comes after the kind test, so only bad keys enter the set. ReportBadRemoteValue
    // shares the set: a key reported there stays quiet here, and the other way round.
    if (state == RemoteValueState::WrongKind && _warnedKeys.insert(key).second) {
        // WarnWrongKind adds to the config file's own list. Remembering the old size lets just the
        // new entries be copied: with 2 before and 3 after, only index 2 is taken.
        const std::size_t before = _remoteConfig.Warnings().size();
        _remoteConfig.WarnWrongKind(key, kind, defaultText);
        for (std::size_t i = before; i < _remoteConfig.Warnings().size(); ++i)
            _remoteWarnings.push_back(_remoteConfig.Warnings()[i]);
    }
    return false;
}

std::string LocalPublisherServices::GetRemoteString(const std::string& key, const std::string& defaultValue) {
    // The quotes mark where the text ends, so an empty default still shows in the warning.
    if (!Usable(key, RemoteKind::Text, "\"" + defaultValue + "\"")) return defaultValue;
    // The default also covers a lookup that yields nothing although the key was reported present.
    return _remoteConfig.FindString(key).value_or(defaultValue);
}

std::int32_t LocalPublisherServices::GetRemoteInt(const std::string& key, std::int32_t defaultValue) {
    if (!Usable(key, RemoteKind::WholeNumber, std::to_string(defaultValue))) return defaultValue;
    return _remoteConfig.FindInt(key).value_or(defaultValue);
}

float LocalPublisherServices::GetRemoteFloat(const std::string& key, float defaultValue) {
    if (!Usable(key, RemoteKind::Number, FloatText(defaultValue))) return defaultValue;
    return _remoteConfig.FindFloat(key).value_or(defaultValue);
}

bool LocalPublisherServices::GetRemoteBool(const std::string& key, bool defaultValue) {
    if (!Usable(key, RemoteKind::Switch, defaultValue ? "true" : "false")) return defaultValue;
    return _remoteConfig.FindBool(key).value_or(defaultValue);
}

void LocalPublisherServices::ReportBadRemoteValue(const std::string& key, const std::string& problem,
                                                  const std::string& defaultText) {
    // The first report for a key wins; a later one is dropped even if it names a different
    // problem.
    if (!_warnedKeys.insert(key).second) return;
    Warn("Remote value \"" + key + "\" in the " + _remoteConfig.Source() + " " + problem +
         "; using the default " + defaultText + ".");
}

int LocalPublisherServices::WarnUnknownRemoteKeys(const std::vector<std::string>& readElsewhere) {
    // This must come before the unknown keys are gathered, or keys read by other code would be
    // listed. The kind passed does not matter, as the returned state is ignored and a mismatch
    // gives no warning here. Lookups through Usable mark their keys in the same way, so call this
    // after the game has read its values.
    for (const std::string& key : readElsewhere)
        _remoteConfig.State(key, RemoteKind::Text); // marks it as known
    const std::size_t before = _remoteConfig.Warnings().size();
    const int count = _remoteConfig.WarnUnknownKeys();
    for (std::size_t i = before; i < _remoteConfig.Warnings().size(); ++i)
        _remoteWarnings.push_back(_remoteConfig.Warnings()[i]);
    return count;
}

// For messages composed in this class. Those made by the config file are copied into the list
// directly and do not pass through here.
void LocalPublisherServices::Warn(const std::string& message) {
    _remoteWarnings.push_back(message);
    orbit::Debug::LogWarning(message);
}

// [Adverts] --------------------------------------------------------------------------------------
// The network's placement names are not used by the game; one name per kind keeps its log readable.

void LocalPublisherServices::InitializeAds(const std::string& appKey) {
    _adNetwork.Initialize(appKey);
}

void LocalPublisherServices::SetRewardedResultCallback(RewardedResultCallback callback) {
    // There is one receiver: a new callback replaces the former one, and an empty one turns
    // delivery off.
    _rewardedResult = std::move(callback);
}

bool LocalPublisherServices::IsRewardedVideoAvailable() {
    return _adNetwork.IsRewardedVideoAvailable();
}
void LocalPublisherServices::ShowRewardedVideo() {
    _adNetwork.ShowRewarded("rewarded");
}
void LocalPublisherServices::LoadBanner() {
    _adNetwork.LoadBanner();
}
void LocalPublisherServices::ShowBanner() {
    _adNetwork.ShowBanner();
}
void LocalPublisherServices::DestroyBanner() {
    _adNetwork.DestroyBanner();
}
bool LocalPublisherServices::IsInterstitialReady() {
    return _adNetwork.IsInterstitialReady();
}
void LocalPublisherServices::ShowInterstitial() {
    _adNetwork.ShowInterstitial("interstitial");
}
void LocalPublisherServices::UpdateAdverts(double realDeltaSeconds) {
    _adNetwork.Update(realDeltaSeconds);
}
bool LocalPublisherServices::SetAdsMode(const std::string& mode) {
    return _adNetwork.SetMode(mode);
}

void LocalPublisherServices::AdForwarder::OnInitialized() {
    _owner.OnSdkInitialized.Invoke();
}
void LocalPublisherServices::AdForwarder::OnBannerLoaded() {
    _owner.OnAdLoaded.Invoke();
}
void LocalPublisherServices::AdForwarder::OnRewardedOpened() {
    _owner.OnRewardedVideoOpened.Invoke();
}
void LocalPublisherServices::AdForwarder::OnRewardedResult(orbit::platform::RewardedOutcome outcome) {
    // The outcome leaves as a plain int, so the receiver needs no platform type. With no callback
    // set, the result is dropped.
    if (_owner._rewardedResult) _owner._rewardedResult(static_cast<int>(outcome));
}
void LocalPublisherServices::AdForwarder::OnRewardedClosed() {
    _owner.OnRewardedVideoClosed.Invoke();
}
void LocalPublisherServices::AdForwarder::OnInterstitialOpened() {
    _owner.OnInterstitialOpened.Invoke();
}
void LocalPublisherServices::AdForwarder::OnInterstitialClosed() {
    _owner.OnInterstitialClosed.Invoke();
}

// [Analytics] ------------------------------------------------------------------------------------

void LocalPublisherServices::SendAnalyticsEvent(const std::string& name, int level,
                                                const AnalyticsParams& params) {
    // The sink has its own parameter type with 64-bit values, so the list is rebuilt in the same
    // order and then moved, as it is not needed afterwards.
    std::vector<orbit::platform::AnalyticsParam> converted;
    converted.reserve(params.size());
    for (const auto& [paramName, value] : params)
        converted.push_back({paramName, static_cast<std::int64_t>(value)});
    _analytics.Send(orbit::Time::timeAsDouble(), name, level, std::move(converted));
}

void LocalPublisherServices::SendLevelStarted(int level) {
    _analytics.LevelStarted(orbit::Time::timeAsDouble(), level);
}
void LocalPublisherServices::SendLevelFailed(int level) {
    _analytics.LevelFailed(orbit::Time::timeAsDouble(), level);
}
void LocalPublisherServices::TrackAttribution(const std::string& token) {
    _attribution.Track(orbit::Time::timeAsDouble(), token);
}

void LocalPublisherServices::UseAnalyticsFile(std::shared_ptr<orbit::platform::JsonLinesFile> file) {
    // Both objects are replaced whole, so nothing the old ones held is carried over; call this
    // before the first event. They share one file, which stays alive while either holds it.
    // References from analytics() and attribution() remain valid, because the members are assigned
    // in place.
    _analytics = orbit::platform::AnalyticsSink(file);
    _attribution = orbit::platform::AttributionService(file);
}
