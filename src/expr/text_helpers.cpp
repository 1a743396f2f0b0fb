/*
 * Text slicing on 1-based positions, where 0 means "not found", plus numeric helpers for roots and
 * integer parts. The colon, comma and outer-comma splitters all rest on FindText or
 * FindOuterComma, and each returns an empty string when its separator is absent; the power routine
 * behind RealRoot is private to this file.
 */
#include "text_helpers.h"

#include <cmath>

namespace kurvo {

int FindText(const std::string& text, const std::string& pattern) {
    auto p = text.find(pattern);
    // std::string::find gives a 0-based index or npos; adding 1 makes the first character position
    // 1, so an empty pattern gives 1.
    return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

std::string LeftPart(const std::string& text, int32_t count) {
    if (count <= 0) return {};
    return text.substr(0, static_cast<size_t>(count));
}

// The count is at most 255. A count of at least the length returns the whole text, and 0 gives an
// empty string for non-empty text.
std::string RightPart(const std::string& text, uint8_t count) {
    if (count < text.size()) return text.substr(text.size() - count);
    return text;
}

namespace {

// Characters from 1-based position `from` to the end.
std::string From(const std::string& text, size_t from) {
    if (from < 1) from = 1;
    return from > text.size() ? std::string() : text.substr(from - 1);
}

std::string Before(const std::string& text, const char* sep) {
    int p = FindText(text, sep);
    return p < 1 ? std::string() : LeftPart(text, p - 1);
}

std::string After(const std::string& text, const char* sep) {
    int p = FindText(text, sep);
    return p < 1 ? std::string() : From(text, static_cast<size_t>(p) + 1);
}

}  // namespace

std::string BeforeColon(const std::string& text) { return Before(text, ":"); }
std::string AfterColon(const std::string& text) { return After(text, ":"); }
std::string BeforeComma(const std::string& text) { return Before(text, ","); }
std::string AfterComma(const std::string& text) { return After(text, ","); }

int FindOuterComma(const std::string& text) {
    int depth = 0;
    // Brackets raise and lower the depth, and a comma counts only at depth 0 or below. In "(0,5t),
    // 2t" the first comma is skipped and 7 is returned, so the text splits into "(0,5t)" and "
    // 2t".
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')') --depth;
        if (text[i] == ',' && depth <= 0) return static_cast<int>(i) + 1;
    }
    return 0;
}

std::string BeforeOuterComma(const std::string& text) {
    const int p = FindOuterComma(text);
    return p < 1 ? std::string() : LeftPart(text, p - 1);
}

std::string AfterOuterComma(const std::string& text) {
    const int p = FindOuterComma(text);
    return p < 1 ? std::string() : text.substr(static_cast<size_t>(p));
}

std::string ReplaceFirst(const std::string& text, const std::string& pattern,
                         const std::string& replacement) {
    int p = FindText(text, pattern);
    // Head and tail are each cut to 255 characters. With text "a+b", pattern "+" and replacement
    // "-", p is 2, the head is "a" and the tail from position 3 is "b", giving "a-b".
    std::string head = LeftPart(text, p - 1).substr(0, 255);
    std::string tail = p == 0 ? From(text, pattern.size()) : From(text, p + pattern.size());
    return head + replacement + tail.substr(0, 255);
}

std::string RemoveAll(const std::string& text, const std::string& pattern) {
    std::string result = text;
    // An empty pattern is found at position 1 every time, even in an empty string, so the loop
    // would never end.
    if (pattern.empty()) return result;
    for (;;) {
        int p = FindText(result, pattern);
        if (p < 1) break;
        result.erase(static_cast<size_t>(p) - 1, 1);
    }
    return result;
}

namespace {

// The general power of the engine: exp(b ln a) outside the integral cases,
// so a negative base with a fractional exponent gives NaN.
long double Power(long double a, long double b) {
    if (b == 0) return 1;
    if (a == 0 && b > 0) return 0;
    // Integral exponents up to 2^31-1 use repeated squaring. For b = 5 (binary 101), result takes
    // a, then a^4, and holds a^5 once n reaches 0; a negative exponent takes the reciprocal.
    if (b == std::trunc(b) && std::fabs(b) <= 2147483647.0L) {
        long double result = 1, base = a;
        unsigned long n = static_cast<unsigned long>(std::fabs(b));
        while (n) {
            if (n & 1) result *= base;
            base *= base;
            n >>= 1;
        }
        return b < 0 ? 1 / result : result;
    }
    return a < 0 ? std::nanl("") : std::exp(b * std::log(a));
}

}  // namespace

long double RealRoot(long double x, long double n) {
    if (n == 0) return std::nanl("");  // 1/0: undefined
    long double k = std::trunc(n);
    if (x >= 0) return Power(x, 1 / n);
    // For a negative radicand the integer part of n decides. RealRoot(-8, 3) is -Power(8, 1/3) =
    // -2, while an even integer part reaches Power with a negative base and a fractional exponent,
    // which gives NaN.
    if (std::fmod(k, 2.0L) != 0) return -Power(-x, 1 / n);
    return Power(x, 1 / n);
}

int32_t NegativeMark(long double x) { return x < 0 ? -1 : 0; }

int32_t FloorTrunc(long double x) {
    auto t = static_cast<int32_t>(x);
    return x < 0 ? t - 1 : t;
}

}  // namespace kurvo
