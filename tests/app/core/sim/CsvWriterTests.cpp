/*
 * Pins the CSV format: commas, quotes and line breaks cause quoting, inner quotes are doubled, and
 * an infinite number becomes an empty field.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/core/sim/CsvWriter.h"

TEST(CsvWriter, QuotesOnlyWhatNeedsIt) {
    std::ostringstream out;
    CsvWriter csv(out);
    csv.Row({"plain", "a,b", "say \"hi\"", "two\nlines", ""});
    EXPECT_EQ(out.str(), "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\n");
}

TEST(CsvWriter, NumbersUseADotWhateverTheLocale) {
    EXPECT_EQ(CsvWriter::Number(1234.5678, 2), "1234.57");
    EXPECT_EQ(CsvWriter::Number(-0.5, 1), "-0.5");
    EXPECT_EQ(CsvWriter::Number(1.0 / 0.0, 1), "");
}
