/*
 * Checks that Haptics keeps played requests only while the class-wide recording switch is on, and
 * never more than kRecordLimit of them.
 */
#include "platform/Haptics.h"

#include <gtest/gtest.h>

namespace orbit::platform {
namespace {

TEST(Haptics, RecordsOnlyWhileRecordingIsOnAndThenTheNewestRequests) {
    Haptics haptics;
    Haptics::SetRecording(false); // as in a real run
    for (std::size_t i = 0; i < 3; ++i)
        haptics.Play(HapticKind::LightImpact);
    EXPECT_TRUE(haptics.Requests().empty());
    Haptics::SetRecording(true);
    // Fills the list exactly, so the Success after it fits only if an earlier request gives way.
    for (std::size_t i = 0; i < Haptics::kRecordLimit; ++i)
        haptics.Play(HapticKind::LightImpact);
    haptics.Play(HapticKind::Success, true);
    ASSERT_EQ(haptics.Requests().size(), Haptics::kRecordLimit);
    EXPECT_EQ(haptics.Requests().back().kind, HapticKind::Success);
    EXPECT_TRUE(haptics.Requests().back().fallbackToVibration);
}

} // namespace
} // namespace orbit::platform
