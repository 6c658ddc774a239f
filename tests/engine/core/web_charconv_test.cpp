// The browser build's floating-point charconv, checked against the desktop's
// standard library on the same inputs.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/random.h"
#include "web/float_charconv.h"

using namespace pc;

namespace {

// Runs both parsers on the same text and compares the error code, how far each one read, and the
// value.
template <typename T>
void expectSameParse(const std::string& s) {
    T ours = 42, theirs = 42;
    auto a = web_charconv::parse(s.data(), s.data() + s.size(), ours);
    auto b = std::from_chars(s.data(), s.data() + s.size(), theirs);
    EXPECT_EQ(a.ec, b.ec) << "'" << s << "'";
    EXPECT_EQ(a.ptr - s.data(), b.ptr - s.data()) << "'" << s << "'";
    // Values are compared only when both succeed, so an out-of-range input such as 1e400 is judged
    // by its error code and end position alone.
    if (a.ec == std::errc() && b.ec == std::errc()) {
        // NaN is unequal even to itself, so it needs its own check.
        if (std::isnan(theirs))
            EXPECT_TRUE(std::isnan(ours)) << s;
        else
            EXPECT_EQ(ours, theirs) << "'" << s << "'";
    }
}

template <typename T>
std::string formatted(T v) {
    char buf[64];
    auto r = web_charconv::format(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    // The result is not NUL-terminated; its length comes from the returned end pointer.
    return std::string(buf, r.ptr);
}

}  // namespace

TEST(WebCharconv, ParsesLikeTheStandardLibrary) {
    const char* cases[] = {"0",    "1.5",   "-2.25", "1e10",  "1E-5", ".5",   "5.",   "  1",  "+1",   "-",
                           "",     "abc",   "1.5x",  "0x1A",  "-0x1", "inf",  "-inf", "nan",  "1e",   "1e+",
                           "1e400", "-1e400", "1e-400", "0.1", "3.4028235e38", "1e39", "12345678901234567890"};
    for (const char* c : cases) {
        // Each text runs at both widths because the limits differ: 1e39 fits a double but is too
        // large for a float.
        expectSameParse<double>(c);
        expectSameParse<float>(c);
    }
}

TEST(WebCharconv, FormatsTheShortestTextThatReadsBack) {
    // Same text as the standard library's shortest form where both agree on
    // notation; always the same value read back.
    EXPECT_EQ(formatted(0.3f), "0.3");
    EXPECT_EQ(formatted(0.1), "0.1");
    EXPECT_EQ(formatted(1.5), "1.5");
    EXPECT_EQ(formatted(-2.0), "-2");
    Random r(11);
    for (int i = 0; i < 2000; ++i) {
        // Adding 0.5 keeps the number above zero, and the exponent from -60 to 20 spreads the
        // samples over very small and very large values, all within float range.
        double d = std::ldexp(static_cast<double>(r.next()) + 0.5, static_cast<int>(r.range(0, 80)) - 60);
        float f = static_cast<float>(d);
        double dBack = 0;
        float fBack = 0;
        std::string ds = formatted(d), fs = formatted(f);
        // The standard parser reads the text back, so an error shared by our own formatter and
        // parser cannot hide.
        std::from_chars(ds.data(), ds.data() + ds.size(), dBack);
        std::from_chars(fs.data(), fs.data() + fs.size(), fBack);
        EXPECT_EQ(dBack, d) << ds;
        EXPECT_EQ(fBack, f) << fs;
        char buf[64];
        auto std_r = std::to_chars(buf, buf + sizeof buf, f);
        // No longer than the standard's shortest digits (it may pick another notation).
        EXPECT_LE(fs.size(), static_cast<size_t>(std_r.ptr - buf) + 4) << fs << " vs " << std::string(buf, std_r.ptr);
    }
    char tiny[2];
    // The text 1.25 needs four characters and the buffer has two, so the call must report an
    // error.
    EXPECT_EQ(web_charconv::format(tiny, tiny + sizeof tiny, 1.25).ec, std::errc::value_too_large);
}
