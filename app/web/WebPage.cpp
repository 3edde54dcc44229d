/*
 * Passes the game's calls on to JavaScript hooks on the page's Module object, each through an
 * EM_JS function. No state is kept here, and a page without Module.orbit makes storage read as
 * unavailable.
 */
#include "app/web/WebPage.h"

#include <emscripten/emscripten.h>

namespace {
// The page defines Module.orbit (web/page/main.mjs); an absent hook does nothing.
EM_JS(int, PageStorageAvailable, (), { return Module.orbit && Module.orbit.storageAvailable ? 1 : 0; });
EM_JS(void, PageSaveCommitted, (), {
    if (Module.orbit) Module.orbit.saveCommitted();
});
EM_JS(void, PageFirstFrame, (), {
    if (Module.orbit) Module.orbit.firstFrame();
});
EM_JS(void, PageLoading, (float fraction), {
    if (Module.orbit) Module.orbit.loading(fraction);
});
EM_JS(void, PagePlayable, (), {
    if (Module.orbit) Module.orbit.playable();
});
// Goes to Module.onAbort rather than a Module.orbit hook. JavaScript receives only the string's
// address, so the text has to be decoded from the heap.
EM_JS(void, PageFailed, (const char* why), {
    if (Module.onAbort) Module.onAbort(UTF8ToString(why));
});
} // namespace

namespace orbit::web {

bool WebPage::StorageAvailable() {
    return PageStorageAvailable() != 0;
}
void WebPage::SaveCommitted() {
    PageSaveCommitted();
}
void WebPage::FirstFrame() {
    PageFirstFrame();
}
void WebPage::Loading(float fraction) {
    PageLoading(fraction);
}
void WebPage::Playable() {
    PagePlayable();
}
void WebPage::Failed(const char* why) {
    PageFailed(why);
}

} // namespace orbit::web
