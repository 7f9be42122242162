// Line breaks of captions.
#include "common/countit.h"

#include <gtest/gtest.h>

namespace tsr {

TEST(Countit, CountsCrLfPairsLeftToRight)
{
    struct Case { const char* text; int n; };
    const Case cases[] = {{"", 0}, {"one", 0}, {"a\r\nb", 1}, {"a\r\nb\r\nc", 2}, {"\r\n\r\n", 2},
                          {"\r\r\n\n", 1}, {"a\nb\rc", 0}, {"\r\n", 1}};
    for (const Case& c : cases) EXPECT_EQ(COUNTIT(c.text), c.n) << c.text;
}

} // namespace tsr
