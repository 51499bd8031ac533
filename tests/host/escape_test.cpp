// Escaping text from outside before it is shown: control characters, NUL
// bytes and bytes above ASCII never come through as they are.
#include "host/escape.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane::host {
namespace {

TEST(Escaped, EveryByteOutsidePrintableAsciiIsEscaped) {
    struct Case {
        std::string text;
        char quote;
        const char* shown;
    };
    const Case cases[] = {
        {"plain text, 'quotes' \"too\"", '\0', "plain text, 'quotes' \"too\""},
        {std::string("a\0b.png", 7), '\0', "a\\x00b.png"},
        {"\x1b]0;owned\x07\x1b[2J", '\0', "\\x1B]0;owned\\x07\\x1B[2J"},
        {"line\nnext\ttab\r", '\0', "line\\nnext\\ttab\\x0D"},
        {"back\\slash", '\0', "back\\\\slash"},
        {"\x7f\x80\xff", '\0', "\\x7F\\x80\\xFF"},
        {"say \"hi\"", '"', "say \\\"hi\\\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(escaped(c.text, c.quote), c.shown) << c.shown;
    }
    // Whatever comes in, what goes out is printable.
    std::string every;
    for (int c = 0; c < 256; ++c) every += static_cast<char>(c);
    for (char c : escaped(every)) {
        EXPECT_TRUE(c >= 32 && c < 127) << static_cast<int>(static_cast<unsigned char>(c));
    }
}

}  // namespace
}  // namespace korvane::host
