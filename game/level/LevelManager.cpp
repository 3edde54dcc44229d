#include "game/level/LevelManager.h"

#include <cctype>
#include <cstdlib>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "game/balls/BallSystemController.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/Helpers.h"
#include "game/core/ManagerLocator.h"
#include "game/core/RemoteConfigManager.h"
#include "game/core/RemoteValues.h"
#include "game/core/Split.h"
#include "game/level/LevelData.h"
#include "platform/SaveStore.h"
#include "platform/SaveTransaction.h"
#include "platform/Storage.h"
#include "platform/StoredSettings.h"

using namespace orbit;
using orbit::platform::SaveStore;
using orbit::platform::StoredSettings;

// [Level order and loading] ----------------------------------------------------------------------

namespace {

RemoteConfigManager* Remote() {
    return ManagerLocator::Find(&ManagerLocator::remoteConfigManager);
}

GameManager* Game() {
    return ManagerLocator::Find(&ManagerLocator::gameManager);
}

// A whole number in decimal, optionally signed, spaces around allowed; nothing else.
bool ParseWholeNumber(const std::string& text, int& out) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    if (begin == end) return false;
    std::size_t i = begin;
    if (text[i] == '+' || text[i] == '-') ++i;
    if (i == end) return false;
    long long value = 0;
    for (; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
        if (value > 2147483648LL) return false;
    }
    if (text[begin] == '-') value = -value;
    if (value > 2147483647LL || value < -2147483648LL) return false;
    out = static_cast<int>(value);
    return true;
}

int PositiveModulo(int value, int divisor) {
    const int r = value % divisor;
    return r < 0 ? r + divisor : r;
}

} // namespace

int LevelManager::RecordCount() const {
    return _levelDataList.empty() ? 1 : static_cast<int>(_levelDataList.size());
}

int LevelManager::TempLevelIndex() const {
    // Until the level records are in the scene there is one slot per level.
    if (_levelDataList.empty()) return LevelIndex();
    return PositiveModulo(LevelIndex(), RecordCount());
}

int LevelManager::TargetPrice(int level) {
    RemoteConfigManager* remote = ManagerLocator::Find(&ManagerLocator::remoteConfigManager);
    // The remote read guarantees at least one entry; before it there is no price to show.
    if (!remote || remote->levelPrices.empty()) return 0;
    const int count = static_cast<int>(remote->levelPrices.size());
    int slot = (level - 1) % count;
    if (slot < 0) slot += count;
    return remote->levelPrices[static_cast<std::size_t>(slot)];
}

std::vector<std::string> LevelManager::SplitOrder(const std::string& levelIndexes) {
    return Split(levelIndexes, ',');
}

int LevelManager::LoopStart(int entryCount) const {
    RemoteConfigManager* remote = Remote();
    const int s =
        remote ? remote->levelLoopIndex : RemoteValues::Default(&RemoteConfigManager::levelLoopIndex);
    if (s >= 0 && s < entryCount) return s;
    // The repetition only ends for a loop start below the number of entries.
    if (_warnedLoopStart != s || _warnedEntryCount != entryCount) {
        _warnedLoopStart = s;
        _warnedEntryCount = entryCount;
        Debug::LogWarning("level_loop_start_index " + std::to_string(s) + " is outside 0 ... " +
                          std::to_string(entryCount - 1) +
                          " (the number of level_indexes entries less one); using 0.");
    }
    return 0;
}

int LevelManager::GetLevel(int activeLevel) const {
    RemoteConfigManager* remote = Remote();
    const std::vector<std::string> entries =
        SplitOrder(remote ? remote->levelIndexes : RemoteValues::Default(&RemoteConfigManager::levelIndexes));
    const int count = static_cast<int>(entries.size());
    const int s = LoopStart(count);
    int n = activeLevel;
    while (n > count) {
        const int a = n / count;
        n = a * s + (n - a * count);
    }
    if (n < 1 || n > count) n = count;
    int id = 0;
    if (ParseWholeNumber(entries[static_cast<std::size_t>(n - 1)], id)) return id;
    return n % RecordCount();
}

int LevelManager::WrapLevelId(int levelId) const {
    return PositiveModulo(levelId - 1, RecordCount()) + 1;
}

void LevelManager::LoadLevel(int levelId) {
    if (_levelDataList.empty()) {
        Debug::LogError("LevelManager has no level data records; add LevelData entries to _levelDataList.");
        return;
    }
    // Ids above the count wrap by modulo; ids of 0 or below, or multiples of the count, take the
    // record the same wrap gives them instead of none.
    levelId = WrapLevelId(levelId);
    activeLevelId = levelId;

    if (GameObject* old = _currentLevel.Get()) Object::Destroy(old);
    _currentLevel.Reset();

    const LevelData* data = _levelDataList[static_cast<std::size_t>(levelId - 1)];
    if (data && data->levelTemplate) {
        _currentLevel = scene().Instantiate(*data->levelTemplate);
    } else {
        Debug::LogError("Level record " + std::to_string(levelId) +
                        " has no level template; the level is empty.");
    }
    currentLevelData = data;
    if (data) SetCamera(*data);
    ReloadButtons();

    if (EventManager::OnLevelReset.HasSubscribers()) EventManager::OnLevelReset.Invoke();

    Helpers::SetLastLoadedLevel(GetCurrentLevel());
    if (Helpers::IsSaveLevelSystemsForLoad()) {
        if (GameManager* game = Game()) game->SaveGameState();
        Helpers::SetLevelSystemActivated();
    }
}

void LevelManager::ReloadButtons() {
    // The buttons are hidden between a win or a step back and the next level start; without this a
    // save in that time (periodic, pause) would write the old level's purchase counts under the new
    // level's keys, or bring them back after the old-system advance erased them.
    if (GameManager* game = Game())
        for (ISavedButton* button : game->inGameButtons)
            if (button) button->LoadState();
}

void LevelManager::SetCamera(const LevelData& levelData) {
    // There is no virtual-camera controller in this engine to switch off: the camera is placed
    // directly, and the camera controls read their start pose from it.
    Camera* camera = Camera::main();
    if (!camera) return;
    camera->transform().SetPosition(levelData.cameraPos);
    camera->transform().SetEulerAngles(levelData.cameraRot);
    camera->backgroundTop = levelData.skyBoxMat.top;
    camera->backgroundBottom = levelData.skyBoxMat.bottom;
}

void LevelManager::Start() {
    LoadLevel(GetLevel(GetCurrentLevel()));
}

void LevelManager::OnEnable() {
    EventManager::OnLevelWin.Add(this, &LevelManager::StopLevel);
    EventManager::OnPreviousLevel.Add(this, &LevelManager::StopLevel);
}

void LevelManager::OnDisable() {
    isLevelStarted = false;
    EventManager::OnLevelWin.Remove(this, &LevelManager::StopLevel);
    EventManager::OnPreviousLevel.Remove(this, &LevelManager::StopLevel);
}

void LevelManager::StartLevel() {
    if (EventManager::OnLevelStart.HasSubscribers()) EventManager::OnLevelStart.Invoke();
    isLevelStarted = true;
}

void LevelManager::StartLevel(int activeLevel) {
    LoadLevel(GetLevel(activeLevel + 1));
}

void LevelManager::StopLevel() {
    isLevelStarted = false;
}

void LevelManager::NextLevel() {
    // One transaction: a crash leaves either the old level or the new one, never a half advance.
    platform::SaveTransaction save;
    RemoteConfigManager* remote = Remote();
    if (remote && remote->levelSystemActive)
        NewSystemNextLevel();
    else
        OldSystemNextLevel();
    if (save.Commit()) LevelState::SaveCommitted();
    platform::Storage::Current().Backup(); // every level change keeps a rolling backup of save.db
}

void LevelManager::NewSystemNextLevel() {
    const int i = LevelIndex();
    if (GameManager* game = Game()) game->SaveGameState();
    if (BallSystemController* controller = BallSystemController::Instance()) controller->SaveGameState();
    LevelState::SetLevelIndex(i + 1);
    CurrencyManager::LoadLevelCurrency();
    LoadLevel(GetLevel(GetCurrentLevel()));
}

void LevelManager::OldSystemNextLevel() {
    const int i = LevelIndex();
    const bool showedRateUs = Helpers::IsShowedRateUs();
    StoredSettings::DeleteAll();
    // The next level starts from nothing: the plain ball-system keys go too, so its controller
    // builds one system with one level-1 ball and one ring.
    int systems = SaveStore::GetInt(BallSystemController::BallSystemCountKey, 0);
    if (BallSystemController* controller = BallSystemController::Instance())
        systems = std::max(systems, static_cast<int>(controller->ballSystems().size()));
    SaveStore::DeleteKey(BallSystemController::BallSystemCountKey);
    for (int k = 0;; ++k) {
        const std::string balls = BallSystemController::BallStatsKey + std::to_string(k);
        const std::string rings = BallSystemController::BallCircleStatsKey + std::to_string(k);
        if (k >= systems && !SaveStore::HasKey(balls) && !SaveStore::HasKey(rings)) break;
        SaveStore::DeleteKey(balls);
        SaveStore::DeleteKey(rings);
    }
    SavePersistentData(showedRateUs);
    LevelState::SetLevelIndex(i + 1);
    CurrencyManager::ResetCurrency();
    CurrencyManager::SaveCurrency();
    LoadLevel(GetLevel(GetCurrentLevel()));
}

void LevelManager::SavePersistentData(bool showedRateUs) {
    if (ManagerLocator::Find(&ManagerLocator::tutorialController)) Helpers::SetTutorialPlayed();
    if (showedRateUs) Helpers::SetRateUsShowed();
}

void LevelManager::PreviousLevel() {
    const int i = LevelIndex();
    if (i <= 0) {
        // Level 1 has no previous level; stepping below it would store index -1 (level 0).
        Debug::LogWarning("PreviousLevel on level 1 ignored: there is no earlier level.");
        return;
    }
    platform::SaveTransaction save;
    if (GameManager* game = Game()) game->SaveGameState();
    LevelState::SetLevelIndex(i - 1);
    CurrencyManager::LoadLevelCurrency();
    LoadLevel(GetLevel(GetCurrentLevel()));
    if (save.Commit()) LevelState::SaveCommitted();
    platform::Storage::Current().Backup(); // every level change keeps a rolling backup of save.db
}
