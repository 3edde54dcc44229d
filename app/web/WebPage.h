#pragma once
// The page around the game in the browser (web/page/main.mjs): what the game asks of it. The page
// mounts the IndexedDB-backed data folder before main() and says whether the browser allowed it.
namespace orbit::web {

class WebPage {
public:
    static constexpr const char* kDataDir = "/data"; // mounted by the page

    // True when the data folder was loaded from IndexedDB; false in private modes and wherever the
    // browser refuses storage (the page then shows that progress will not be kept).
    static bool StorageAvailable();
    // Copies the data folder to IndexedDB soon (the page coalesces, retries and reports).
    static void SaveCommitted();
    // The game has drawn its first frame.
    static void FirstFrame();
    // The game's own loading screen has filled `fraction` of its bar: the page's bar goes on with it.
    static void Loading(float fraction);
    // The loading screen is gone and the game takes taps: the page's loading view goes.
    static void Playable();
    // The game cannot start (`why`): the page says so.
    static void Failed(const char* why);
};

} // namespace orbit::web
