#include "game/ui/popups/SpeedBoosterPopUP.h"

#include <gtest/gtest.h>

// The offer's terms as the player reads them.
TEST(SpeedBoosterPopUP, DetailsSayHowMuchFasterAndForHowLong) {
    struct Case {
        float seconds, timesFaster;
        const char* text;
    };
    const Case cases[] = {
        {30.0f, 3.4f, "3.4x faster for 30 s"}, // the default pace: 1.7 over 0.5
        {30.0f, 2.0f, "2x faster for 30 s"},
        {12.6f, 1.25f, "1.3x faster for 13 s"},
        {45.0f, 2.96f, "3x faster for 45 s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpeedBoosterPopUP::Details(c.seconds, c.timesFaster), c.text);
}
