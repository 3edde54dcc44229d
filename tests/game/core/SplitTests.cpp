/*
 * Pins down that Split cuts at each comma and leaves the text between untouched, so n commas give
 * n + 1 parts: ",a," has two commas and three parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Split.h"

TEST(SplitTest, KeepsEveryPartIncludingEmptyOnes) {
    const struct {
        std::string text;
        std::vector<std::string> parts;
    } cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a,b,c", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {",a,", {"", "a", ""}},
        {",", {"", ""}},
        {" a , b ", {" a ", " b "}}, // the callers trim as their format needs
    };
    for (const auto& [text, parts] : cases)
        EXPECT_EQ(Split(text, ','), parts) << '"' << text << '"';
}
