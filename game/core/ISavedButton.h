#pragma once
// A priced button whose purchase count the game manager saves with the game state and the level
// manager reloads at every level load, hidden or not (so no event: a hidden button hears none).
class ISavedButton {
public:
    virtual ~ISavedButton() = default;
    virtual void SaveState() = 0;
    virtual void LoadState() = 0;
};
