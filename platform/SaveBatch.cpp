/*
 * Folds a later batch of changed rows into an earlier one, so that applying the result once equals
 * applying both in order.
 */
#include "platform/SaveBatch.h"

namespace orbit::platform {
namespace {
template <class Rows> void Overwrite(Rows& rows, bool clear, Rows&& later) {
    // A later clear deletes what the earlier rows wrote, so they go first.
    if (clear) rows.clear();
    for (auto& [key, value] : later)
        rows.insert_or_assign(key, std::move(value));
}
} // namespace

void SaveBatch::Merge(SaveBatch&& later) {
    Overwrite(settings, later.clearSettings, std::move(later.settings));
    Overwrite(records, later.clearRecords, std::move(later.records));
    Overwrite(events, false, std::move(later.events));
    Overwrite(install, false, std::move(later.install));
    clearSettings = clearSettings || later.clearSettings;
    clearRecords = clearRecords || later.clearRecords;
    lastSave = later.lastSave;
}

} // namespace orbit::platform
