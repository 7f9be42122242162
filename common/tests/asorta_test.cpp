// Stable row sorting by one or two key columns.
#include "common/asorta.h"

#include <gtest/gtest.h>

#include <string>

namespace tsr {
namespace {

using Row = std::vector<Value>;

// The second column of every row, to see the order the rows came out in.
std::vector<double> tags(const ValueRows& rows)
{
    std::vector<double> out;
    for (const Row& r : rows) out.push_back(std::get<double>(r[1]));
    return out;
}

TEST(Asorta, EqualTimesKeepTheirInputOrder)
{
    ValueRows rows{{std::string("00:06:00"), 1.0}, {std::string("00:00:00"), 2.0}, {std::string("00:06:00"), 3.0}};
    ValueRows& result = ASORTA(rows, 1);
    EXPECT_EQ(&result, &rows);
    EXPECT_EQ(tags(rows), (std::vector<double>{2, 1, 3}));
}

TEST(Asorta, LongListStaysStable)
{
    ValueRows rows;
    for (int i = 0; i < 100; ++i) rows.push_back({static_cast<double>((i * 37) % 7), static_cast<double>(i)});
    ASORTA(rows, 1);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double k0 = std::get<double>(rows[i - 1][0]), k1 = std::get<double>(rows[i][0]);
        ASSERT_LE(k0, k1);
        if (k0 == k1) {
            EXPECT_LT(std::get<double>(rows[i - 1][1]), std::get<double>(rows[i][1]));
        }
    }
}

TEST(Asorta, SecondKeyBreaksTies)
{
    ValueRows rows{{1.0, 1.0, 9.0}, {0.0, 2.0, 5.0}, {1.0, 3.0, 4.0}, {1.0, 4.0, 4.0}};
    ASORTA(rows, 1, 3);
    EXPECT_EQ(tags(rows), (std::vector<double>{2, 3, 4, 1}));
}

TEST(Asorta, TextsCompareAsUnsignedBytes)
{
    // "Я" (0xDF) sorts after every Latin letter, as the code page orders it.
    ValueRows rows{{std::string("\xDF"), 1.0}, {std::string("b"), 2.0}, {std::string("A"), 3.0}};
    ASORTA(rows, 1);
    EXPECT_EQ(tags(rows), (std::vector<double>{3, 2, 1}));
}

TEST(Asorta, LooseTextEqualityDecidesTheSecondKey)
{
    // "ab" begins with "a", so the second key, not the text order, puts "ab" first.
    ValueRows rows{{std::string("a"), 1.0, 2.0}, {std::string("ab"), 2.0, 1.0}};
    ASORTA(rows, 1, 3);
    EXPECT_EQ(tags(rows), (std::vector<double>{2, 1}));
}

TEST(Asorta, ValuesOfOtherKinds)
{
    ValueRows rows{{Date{2024, 1, 2}, 1.0}, {Date{2023, 12, 31}, 2.0}, {Date{2024, 1, 1}, 3.0}};
    ASORTA(rows, 1);
    EXPECT_EQ(tags(rows), (std::vector<double>{2, 3, 1}));
    ValueRows flags{{true, 1.0}, {false, 2.0}, {true, 3.0}};
    ASORTA(flags, 1);
    EXPECT_EQ(tags(flags), (std::vector<double>{2, 1, 3}));
}

TEST(Asorta, EmptyListAndMissingColumnsLeaveTheList)
{
    ValueRows empty;
    EXPECT_TRUE(ASORTA(empty, 1).empty());
    const ValueRows original{{2.0, 1.0}, {1.0, 2.0}, {0.0}};
    for (auto [c1, c2] : {std::pair{2, 0}, std::pair{1, 2}, std::pair{0, 0}, std::pair{-1, 0}, std::pair{1, -1}}) {
        ValueRows rows = original;
        ASORTA(rows, c1, c2);
        EXPECT_EQ(rows, original) << c1 << "," << c2;
    }
}

} // namespace
} // namespace tsr
