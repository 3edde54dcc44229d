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

} // namespace orbit::web
