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
    // The game has drawn: the page's own progress bar goes.
    static void FirstFrame();
};

} // namespace orbit::web
