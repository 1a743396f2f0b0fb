/*
 * Tests the string and number helpers applied to formula text. These cover splitting at the first
 * comma or colon, or at the first comma outside brackets; clamped left and right slices; one-based
 * search; replacing the first match and removing every match, both with their edge behaviour; and
 * the real-root, floor-like and sign helpers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "expr/text_helpers.h"

using namespace kurvo;

// When the separator is missing, both sides come back empty rather than the whole text going to
// one side.
TEST(TextHelpers, SplitAtFirstSeparator) {
    EXPECT_EQ(BeforeComma("3.5,-2"), "3.5");
    EXPECT_EQ(AfterComma("3.5,-2"), "-2");
    EXPECT_EQ(BeforeComma("3.5"), "");
    EXPECT_EQ(AfterComma("3.5"), "");
    EXPECT_EQ(BeforeComma("1,2,3"), "1");
    EXPECT_EQ(AfterComma("1,2,3"), "2,3");
    EXPECT_EQ(AfterColon("y=x^2:y>="), "y>=");
    EXPECT_EQ(BeforeColon("y=x^2:y>="), "y=x^2");
    EXPECT_EQ(AfterColon("abc:"), "");
    EXPECT_EQ(BeforeColon(":abc"), "");
}

// FindOuterComma gives the one-based position of the first comma at bracket depth zero, or 0 if
// there is none; "cos(t),sin(t)" gives 7. A comma outside brackets counts even when it sits
// between digits, so "0,5t,t" splits at 2.
TEST(TextHelpers, OuterCommaSkipsBracketedCommas) {
    struct Case { const char* text; int at; const char* before; const char* after; };
    for (const Case& c : {Case{"cos(t),sin(t)", 7, "cos(t)", "sin(t)"},
                          Case{"(0,5t), 1,5t", 7, "(0,5t)", " 1,5t"},
                          Case{"root(8, 3)t,t", 12, "root(8, 3)t", "t"},
                          Case{"0,5t,t", 2, "0", "5t,t"},
                          Case{"root(t,3)", 0, "", ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FindOuterComma(c.text), c.at);
        EXPECT_EQ(BeforeOuterComma(c.text), c.before);
        EXPECT_EQ(AfterOuterComma(c.text), c.after);
    }
}

TEST(TextHelpers, LeftAndRightPartsClamp) {
    EXPECT_EQ(LeftPart("abc", 2), "ab");
    EXPECT_EQ(LeftPart("abc", 9), "abc");
    EXPECT_EQ(LeftPart("abc", 0), "");
    EXPECT_EQ(LeftPart("abc", -4), "");
    EXPECT_EQ(RightPart("abc", 5), "abc");
    EXPECT_EQ(RightPart("abcdef", 2), "ef");
    EXPECT_EQ(RightPart("abc", 0), "");
    EXPECT_EQ(RightPart("abc", 3), "abc");
}

TEST(TextHelpers, FindIsOneBasedAndCaseSensitive) {
    EXPECT_EQ(FindText("abcabc", "c"), 3);
    EXPECT_EQ(FindText("abc", "C"), 0);
    EXPECT_EQ(FindText("", "x"), 0);
}

TEST(TextHelpers, ReplaceFirstReplacesOnlyTheFirst) {
    EXPECT_EQ(ReplaceFirst("x+x", "x", "(2)"), "(2)+x");
    EXPECT_EQ(ReplaceFirst("a<=b", "<=", "="), "a=b");
    // Absent pattern: the replacement is put in front (callers test first).
    EXPECT_EQ(ReplaceFirst("abc", "z", "Q"), "Qabc");
    // With an absent pattern, all but one of its length is cut from the front: "z" keeps all of
    // "abc", while "zz" drops the 'a' of "abcd".
    EXPECT_EQ(ReplaceFirst("abcd", "zz", "Q"), "Qbcd");
}

TEST(TextHelpers, ReplaceFirstCutsHeadAndTailAt255) {
    std::string head(300, 'a'), tail(300, 'b');
    std::string r = ReplaceFirst(head + "|" + tail, "|", "-");
    // The text before the match and the text after it are each kept to at most 255 characters, so
    // the result here is 511 long.
    EXPECT_EQ(r, std::string(255, 'a') + "-" + std::string(255, 'b'));
}

TEST(TextHelpers, RemoveAll) {
    EXPECT_EQ(RemoveAll("1 000 000", " "), "1000000");
    // A longer pattern loses its first character per pass.
    EXPECT_EQ(RemoveAll("aab", "ab"), "b");
    EXPECT_EQ(RemoveAll("xyz", "q"), "xyz");
}

TEST(NumberHelpers, RealRoot) {
    // An odd integer index gives the negative real root of a negative base: -8 with index 3 gives
    // -2.
    EXPECT_NEAR(static_cast<double>(RealRoot(-8, 3)), -2.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(RealRoot(27, 3)), 3.0, 1e-15);
    // An even index with a negative base has no real root, and neither does index 0, so both give
    // NaN.
    EXPECT_TRUE(std::isnan(RealRoot(-4, 2)));
    // A non-integer index with a negative base gives the negated root of the absolute value.
    EXPECT_NEAR(static_cast<double>(RealRoot(-8, 3.7)), -std::pow(8.0, 1 / 3.7), 1e-14);
    EXPECT_TRUE(std::isnan(RealRoot(8, 0)));
    // Index 0.5 makes 1/n integral: (-2)^2.
    EXPECT_NEAR(static_cast<double>(RealRoot(-2, 0.5)), 4.0, 1e-15);
}

TEST(NumberHelpers, FloorTruncAndNegativeMark) {
    EXPECT_EQ(FloorTrunc(2.7), 2);
    // For negative values the result is the truncation minus one: -2.7 gives -3, and -3 gives -4,
    // not -3.
    EXPECT_EQ(FloorTrunc(-2.7), -3);
    EXPECT_EQ(FloorTrunc(-3), -4);
    EXPECT_EQ(FloorTrunc(0), 0);
    // NegativeMark is -1 for a negative value and 0 for zero or a positive value.
    EXPECT_EQ(NegativeMark(-0.5), -1);
    EXPECT_EQ(NegativeMark(0), 0);
    EXPECT_EQ(NegativeMark(4), 0);
}
