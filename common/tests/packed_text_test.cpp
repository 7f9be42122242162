// Packing texts with length prefixes and unpacking them, also from texts the packer did not make.
#include "common/packed_text.h"

#include <gtest/gtest.h>

namespace tsr {
namespace {

using Texts = std::vector<std::string>;

TEST(PackedText, TwoElementsAsSixBytes)
{
    const Texts texts{"ab", ""};
    const std::optional<std::string> packed = ARRAY2STR(texts);
    ASSERT_TRUE(packed);
    EXPECT_EQ(*packed, std::string("\x02\x00" "ab" "\x00\x00", 6));
    EXPECT_EQ(STR2ARRAY(*packed), texts);
}

TEST(PackedText, RoundTrips)
{
    const Texts cases[] = {{}, {""}, {std::string(300, 'x'), "\xC0\xFF", std::string(1, '\0')},
                           {std::string(kPackedElementMax, 'z')}};
    for (const Texts& texts : cases) {
        const std::optional<std::string> packed = ARRAY2STR(texts);
        ASSERT_TRUE(packed);
        EXPECT_EQ(STR2ARRAY(*packed), texts);
    }
    EXPECT_TRUE(STR2ARRAY("").empty());
}

TEST(PackedText, ElementTooLongForItsLengthIsRefused)
{
    EXPECT_FALSE(ARRAY2STR({"a", std::string(kPackedElementMax + 1, 'z')}));
}

TEST(PackedText, ForeignTextsDecodeSafely)
{
    struct Case { std::string packed; Texts texts; };
    const Case cases[] = {
        {std::string("\x01\x00" "a" "\xFF\xFF" "bc", 7), {"a"}},  // negative length ends decoding
        {std::string("\x00\x80", 2), {}},                          // -32768
        {std::string("\x01\x00" "a" "Q", 4), {"a"}},               // a single trailing byte is ignored
        {std::string("Q", 1), {}},
        {std::string("\x05\x00" "ab", 4), {"ab"}},                 // length past the end: what remains
        {std::string("\xFF\x7F", 2), {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(STR2ARRAY(c.packed), c.texts);
}

} // namespace
} // namespace tsr
