/*
 * Serves the game's publisher interface from local parts: a remote config file, an advert network,
 * an analytics recorder and an attribution log. Remote lookups go through Usable, which falls back
 * to the caller's default and warns once per key. Advert calls pass to the network, and its
 * answers come back through AdForwarder as the events and callback the game listens to. Analytics
 * go to the recorder, which exists from construction; an uploader joins it in BeginSession if a
 * transport factory and an address are set.
 */
#include "content/services/LocalPublisherServices.h"

#include <locale>
#include <sstream>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "game/core/RemoteValues.h"

using orbit::platform::RemoteConfigFile;
using orbit::platform::RemoteKind;
using orbit::platform::RemoteValueState;

namespace {
// The classic locale keeps the decimal sign a point, so 0.5 reads "0.5" in a warning on a machine
// that writes commas. Streams print six significant digits by default.
std::string FloatText(float value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}
} // namespace

LocalPublisherServices::LocalPublisherServices() {
    _adNetwork.AddListener(&_adForwarder);
    // Makes the recorder, which the event and session methods use without a null check.
    ConfigureAnalytics({});
}

// The forwarder is a member and dies with this object, so the network must let go of its pointer
// first.
LocalPublisherServices::~LocalPublisherServices() {
    _adNetwork.RemoveListener(&_adForwarder);
}

LocalPublisherServices::LocalPublisherServices(RemoteConfigFile remoteConfig)
    : _remoteConfig(std::move(remoteConfig)) {
    _adNetwork.AddListener(&_adForwarder);
    // Runs before the warnings are copied: its lookup of the address may already have added a
    // wrong-kind warning to both lists, and the assignment below replaces ours, so it appears
    // once.
    ConfigureAnalytics({});
    // Problems of the file itself (not JSON, unreadable) were printed while it was read.
    _remoteWarnings = _remoteConfig.Warnings();
}

// Tells whether the key holds a value of the asked kind. A missing key is silent; a value of the
// wrong kind is reported the first time.
bool LocalPublisherServices::Usable(const std::string& key, RemoteKind kind, const std::string& defaultText) {
    const RemoteValueState state = _remoteConfig.State(key, kind);
    if (state == RemoteValueState::Present) return true;
    // The key is marked as warned only when the kind is wrong, so looking up a missing key does
    // not use up its one warning.
    if (state == RemoteValueState::WrongKind && _warnedKeys.insert(key).second) {
        // The config appends to its own list, so the old size marks where the new entries begin:
        // with 2 before and 3 after, just index 2 is copied.
        const std::size_t before = _remoteConfig.Warnings().size();
        _remoteConfig.WarnWrongKind(key, kind, defaultText);
        for (std::size_t i = before; i < _remoteConfig.Warnings().size(); ++i)
            _remoteWarnings.push_back(_remoteConfig.Warnings()[i]);
    }
    return false;
}

std::string LocalPublisherServices::GetRemoteString(const std::string& key, const std::string& defaultValue) {
    // The quotes are for the warning text; the value returned has none.
    if (!Usable(key, RemoteKind::Text, "\"" + defaultValue + "\"")) return defaultValue;
    return _remoteConfig.FindString(key).value_or(defaultValue);
}

std::int32_t LocalPublisherServices::GetRemoteInt(const std::string& key, std::int32_t defaultValue) {
    if (!Usable(key, RemoteKind::WholeNumber, std::to_string(defaultValue))) return defaultValue;
    // value_or covers the case where the kind fits but no number comes back.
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
    // Shares its set of keys with Usable, so a key with both a wrong kind and a bad value is
    // reported once, by whichever check meets it first.
    if (!_warnedKeys.insert(key).second) return;
    Warn("Remote value \"" + key + "\" in the " + _remoteConfig.Source() + " " + problem +
         "; using the default " + defaultText + ".");
}

// Call it after the game has looked up its values, since a lookup is what marks a key as known.
// Keys read by other means go in readElsewhere. Returns the count given by the config.
int LocalPublisherServices::WarnUnknownRemoteKeys(const std::vector<std::string>& readElsewhere) {
    for (const std::string& key : readElsewhere)
        _remoteConfig.State(key, RemoteKind::Text); // marks it as known
    const std::size_t before = _remoteConfig.Warnings().size();
    const int count = _remoteConfig.WarnUnknownKeys();
    for (std::size_t i = before; i < _remoteConfig.Warnings().size(); ++i)
        _remoteWarnings.push_back(_remoteConfig.Warnings()[i]);
    return count;
}

// For messages written in this class; those the config makes itself are copied into the list
// without being logged again here.
void LocalPublisherServices::Warn(const std::string& message) {
    _remoteWarnings.push_back(message);
    orbit::Debug::LogWarning(message);
}

// [Adverts] --------------------------------------------------------------------------------------
// The network's placement names are not used by the game; one name per kind keeps its log readable.

void LocalPublisherServices::InitializeAds(const std::string& appKey) {
    _adNetwork.Initialize(appKey);
}

// Holds one callback: a later call replaces it, and with an empty one rewarded results are
// dropped.
void LocalPublisherServices::SetRewardedResultCallback(RewardedResultCallback callback) {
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
    // The outcome crosses as its enum number, so the receiver depends on the order of
    // RewardedOutcome. The other advert answers are events without a value.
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
    std::vector<orbit::platform::AnalyticsParam> converted;
    converted.reserve(params.size());
    for (const auto& [paramName, value] : params)
        converted.push_back({paramName, static_cast<std::int64_t>(value)});
    // Stamped with game time, like the level and attribution records below.
    _recorder->Record(orbit::Time::timeAsDouble(), name, level, std::move(converted));
}

void LocalPublisherServices::SendLevelStarted(int level) {
    _recorder->Record(orbit::Time::timeAsDouble(), orbit::platform::AnalyticsSink::kLevelStartedName, level);
}
void LocalPublisherServices::SendLevelFailed(int level) {
    _recorder->Record(orbit::Time::timeAsDouble(), orbit::platform::AnalyticsSink::kLevelFailedName, level);
}
void LocalPublisherServices::TrackAttribution(const std::string& token) {
    _attribution.Track(orbit::Time::timeAsDouble(), token);
}

// Both services write to the same file and share its ownership. Each is replaced as a whole.
void LocalPublisherServices::UseAnalyticsFile(std::shared_ptr<orbit::platform::JsonLinesFile> file) {
    _analytics = orbit::platform::AnalyticsSink(file);
    _attribution = orbit::platform::AttributionService(file);
}

// Takes the default from the table of remote values; a key without a row there defaults to empty
// text.
std::string LocalPublisherServices::RemoteText(const char* key) {
    const RemoteValue* row = RemoteValues::Find(key);
    return GetRemoteString(key, row ? row->defaultText : "");
}

// Replaces the recorder. Call it before BeginSession creates the uploader, which is built on the
// recorder of that moment. A platform given by the caller is kept, while the remote id, variant
// and queue flag are overwritten from the config.
void LocalPublisherServices::ConfigureAnalytics(orbit::platform::AnalyticsRecorderOptions options) {
    if (options.platform.empty()) options.platform = orbit::Application::platform();
    options.remoteId = _remoteConfig.Id();
    options.variant = _remoteConfig.Variant();
    // Events are queued for sending only when there is an address to send them to.
    options.queue = !RemoteText("analytics_url").empty();
    _recorder = std::make_unique<orbit::platform::AnalyticsRecorder>(_analytics, std::move(options));
}

// Stored until BeginSession needs it; once an uploader exists, a new factory has no effect.
void LocalPublisherServices::UseAnalyticsTransport(TransportFactory makeTransport) {
    _makeTransport = std::move(makeTransport);
}

// Starts a recorder session on each call but creates the uploader at most once, so later sessions
// reuse it. The factory is not called when the address is empty.
void LocalPublisherServices::BeginSession(int level) {
    _recorder->BeginSession(orbit::Time::timeAsDouble(), level);
    if (_uploader || !_makeTransport) return;
    orbit::platform::AnalyticsUploaderOptions options;
    options.url = RemoteText("analytics_url");
    options.key = RemoteText("analytics_key");
    if (options.url.empty()) return; // nothing is sent: the events stay queued
    _uploader = std::make_unique<orbit::platform::AnalyticsUploader>(*_recorder, _makeTransport(),
                                                                     std::move(options));
}

void LocalPublisherServices::PauseSession(bool paused, int level) {
    if (!paused) {
        _recorder->Resume(orbit::Time::timeAsDouble(), level);
        return;
    }
    // The pause is recorded before Leaving, so the uploader finds it there. No clock is passed in,
    // so Leaving gets the time of the last UpdateAnalytics.
    _recorder->Pause(orbit::Time::timeAsDouble(), level);
    if (_uploader) _uploader->Leaving(_analyticsNow, orbit::Time::timeAsDouble(), level);
}

void LocalPublisherServices::EndSession(int level) {
    // Same order as for a pause: the end of the session is recorded first, then the uploader is
    // told.
    _recorder->EndSession(orbit::Time::timeAsDouble(), level);
    if (_uploader) _uploader->Leaving(_analyticsNow, orbit::Time::timeAsDouble(), level);
}

void LocalPublisherServices::SetAnalyticsSending(bool on) {
    _recorder->SetSending(on);
}

bool LocalPublisherServices::IsAnalyticsSending() {
    return _recorder->Sending();
}

void LocalPublisherServices::UpdateAnalytics(double nowSeconds, int (*currentLevel)()) {
    // Kept even without an uploader, because PauseSession and EndSession rely on it. currentLevel
    // is called only when there is an uploader, and must not be null then.
    _analyticsNow = nowSeconds;
    if (_uploader) _uploader->Update(nowSeconds, orbit::Time::timeAsDouble(), currentLevel());
}
