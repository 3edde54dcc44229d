#pragma once
// Small shared services: the money text, the game's progress flags in stored settings, the
// level-scoped key convention and a cache of reusable waits for timed routines.
//
// Level-scoped saving: every piece of per-level state has a global key and a level-scoped key, the
// current level number in decimal followed by the global key ("3Currency", "3BallStats0"). Saves
// follow the remote switch levelSystemActive; loads follow IsLevelSystemLoadActive().
#include <cstdint>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Debug.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/World.h"
#include "game/core/TypeName.h"

namespace orbit {
class Camera;
} // namespace orbit

class Helpers {
public:
    using WaitInstruction = orbit::WaitAwaiter<orbit::WaitKind::ScaledSeconds>;

    static constexpr const char* RateUsString = "IsRateUsShowed";
    static constexpr const char* LevelSystemActivatedKey = "LevelSystemActivated";
    static constexpr const char* LastLoadedLevelKey = "LastLoadedLevel";
    static constexpr const char* kTutorialPlayedKey = "TutorialPlayed"; // stored 1 = done

    // [Money text] -------------------------------------------------------------------------------
    // Below 10000 plain digits; otherwise the value / 1000, 1000000 or 1000000000 cut to two
    // decimals (never rounded up) and the suffix K, M or B ("15.00K", 1999999 gives "1.99M"), the
    // decimal separator taken from the user's locale.
    static std::string GetTextFromInt(int value);
    // The same text written into `text`, only when it differs from what `text` holds: a label
    // updated at every change of money allocates nothing and is left alone while its digits stay.
    static void SetTextFromInt(std::string& text, int value);
    // A span of time in whole minutes: "45 min", "2 h 05 min".
    static std::string GetTimeText(std::int64_t seconds);
    // The separator GetTextFromInt writes: the override when one is set, else LC_NUMERIC's.
    static const std::string& DecimalSeparator();
    // Empty text goes back to the locale's separator.
    static void SetDecimalSeparator(const std::string& separator);
    // Grows whenever the separator may have changed: a label that keeps its number shown can
    // tell that its text is still what SetTextFromInt would write.
    static std::uint64_t SeparatorChanges() { return _separatorChanges; }

    // [Progress flags] ---------------------------------------------------------------------------
    static bool IsShowedRateUs();
    static void SetRateUsShowed();
    static bool IsTutorialPlayed();
    static void SetTutorialPlayed();
    static bool IsLevelSystemSaveActivated();
    static void SetLevelSystemActivated();
    static void SetLevelSystemDeactivated();
    static bool IsLevelSystemLoadActive();     // switch on and the flag set
    static bool IsSaveLevelSystemsForLoad();   // switch on and the flag not set
    static bool IsSaveNormalSystemsForLoad();  // switch off and the flag set
    static void SetLastLoadedLevel(int level); // never decreases
    static int GetLastLoadedLevel();
    static bool NextLevelFreeAvailable();

    // [Level-scoped keys] ------------------------------------------------------------------------
    // The current level number in decimal followed by `globalKey`.
    static std::string GetLevelScopedKey(const std::string& globalKey);
    // True when the remote switch levelSystemActive is on (false before the remote read).
    static bool IsLevelSystemSwitchOn();

    // [Shared services] --------------------------------------------------------------------------
    // The main camera, fetched again when the cached one no longer exists.
    static orbit::Camera* Camera();
    // The cached wait for exactly `time` seconds of scaled time, made on first request.
    static WaitInstruction& GetWait(float time);
    // A copy of `asset` (name included); with no asset, an error naming T and a default T.
    template <class T> static T CloneDataAsset(const T* asset);

    Helpers() = delete;

private:
    static inline orbit::HeldValue<orbit::Ref<orbit::Camera>> _camera;
    // Entries are never removed.
    static inline orbit::HeldValue<std::map<float, WaitInstruction>> WaitDictionary;
    static inline orbit::HeldValue<std::string> _decimalSeparatorOverride;
    static inline orbit::HeldValue<std::string> _localeDecimalSeparator;
    static inline orbit::HeldValue<std::uint64_t> _separatorChanges;
};

template <class T> T Helpers::CloneDataAsset(const T* asset) {
    if (!asset) {
        orbit::Debug::LogError("CloneDataAsset got no " + TypeNameOf(typeid(T)) + "; using a default one.");
        return T{};
    }
    return T(*asset);
}
