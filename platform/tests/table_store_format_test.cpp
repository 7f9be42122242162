// Field values and header bytes of dBase III tables.
#include "platform/dbf_format.h"

#include <gtest/gtest.h>

namespace tsr::dbf {
namespace {

struct NumberCase {
    double value;
    int width, decimals;
    const char* text;   // nullptr: does not fit
};

TEST(DbfNumber, RoundsHalfAwayFromZeroAndAlignsRight) {
    const NumberCase cases[] = {
        {7.25, 4, 1, " 7.3"},      {-7.25, 5, 1, " -7.3"},   {-0.1, 5, 1, " -0.1"},
        {0.15, 4, 1, " 0.2"},      {2.675, 5, 2, " 2.68"},   {0.5, 2, 0, " 1"},
        {-0.5, 2, 0, "-1"},        {1.5, 1, 0, "2"},         {2.5, 1, 0, "3"},
        {45, 5, 1, " 45.0"},       {999.9, 5, 1, "999.9"},   {99.94, 4, 1, "99.9"},
        {-0.04, 5, 1, "  0.0"},    {0, 4, 0, "   0"},        {12345.678, 10, 3, " 12345.678"},
        {1e-9, 6, 2, "  0.00"},    {0.1 + 0.2, 4, 1, " 0.3"},
        // A binary hair below a decimal half counts as the half (the program's one rounding; its own tests hold
        // the other cases).
        {6.749999999999971, 4, 1, " 6.8"},
        // Too wide after rounding, or at all:
        {99.95, 4, 1, nullptr},    {1000, 5, 1, nullptr},    {-999.5, 4, 0, nullptr},
        {9999.5, 4, 0, nullptr},   {-10, 2, 0, nullptr},     {1e300, 20, 0, nullptr},
    };
    for (const NumberCase& c : cases) {
        std::string out = "untouched";
        bool ok = formatNumber(c.value, c.width, c.decimals, out);
        if (c.text) {
            EXPECT_TRUE(ok) << c.value;
            EXPECT_EQ(out, c.text) << c.value;
        } else {
            EXPECT_FALSE(ok) << c.value << " gave " << out;
        }
    }
    std::string out;
    EXPECT_FALSE(formatNumber(std::numeric_limits<double>::infinity(), 10, 0, out));
    EXPECT_FALSE(formatNumber(std::numeric_limits<double>::quiet_NaN(), 10, 0, out));
}

TEST(DbfField, NumberThatDoesNotFitWritesNothing) {
    FieldDef f{"DIST_1", 'N', 4, 1};
    char buf[4] = {'a', 'b', 'c', 'd'};
    std::string err;
    EXPECT_FALSE(encodeField(f, 123.4, buf, err));
    EXPECT_NE(err.find("DIST_1"), std::string::npos);
    EXPECT_EQ(std::string(buf, 4), "abcd");
}

TEST(DbfField, ValuesRoundTripAndBlanksReadEmpty) {
    struct Case { FieldDef def; Value in; std::string bytes; Value out; };
    const Case cases[] = {
        {{"T", 'C', 5}, std::string("ab"), "ab   ", std::string("ab   ")},
        {{"T", 'C', 3}, std::string("abcdef"), "abc", std::string("abc")},
        {{"N", 'N', 5, 1}, 45.0, " 45.0", 45.0},
        {{"D", 'D', 8}, Date{2024, 2, 29}, "20240229", Date{2024, 2, 29}},
        {{"D", 'D', 8}, Date{}, "        ", Date{}},
        {{"L", 'L', 1}, true, "T", true},
        {{"L", 'L', 1}, false, "F", false},
    };
    for (const Case& c : cases) {
        std::string buf(c.bytes.size(), '#');
        std::string err;
        ASSERT_TRUE(encodeField(c.def, c.in, buf.data(), err)) << err;
        EXPECT_EQ(buf, c.bytes);
        EXPECT_EQ(decodeField(c.def, buf.data()), c.out) << c.bytes;
    }
    EXPECT_EQ(decodeField({"N", 'N', 4, 0}, "    "), Value(0.0));
    EXPECT_EQ(decodeField({"N", 'N', 4, 0}, "****"), Value(0.0));
    EXPECT_EQ(decodeField({"N", 'N', 5, 1}, " -0.1"), Value(-0.1));
    EXPECT_EQ(decodeField({"L", 'L', 1}, "?"), Value(false));
    EXPECT_EQ(decodeField({"L", 'L', 1}, " "), Value(false));
    EXPECT_EQ(decodeField({"D", 'D', 8}, "20231301"), Value(Date{}));
}

TEST(DbfField, RefusesWrongKindAndImpossibleDate) {
    std::string err;
    char buf[8];
    EXPECT_FALSE(encodeField({"N", 'N', 4, 0}, std::string("12"), buf, err));
    EXPECT_FALSE(encodeField({"C", 'C', 4}, 12.0, buf, err));
    EXPECT_FALSE(encodeField({"D", 'D', 8}, Date{2023, 2, 29}, buf, err));
    EXPECT_FALSE(encodeField({"L", 'L', 1}, 1.0, buf, err));
}

TEST(DbfHeader, LayoutOfTheHeaderBytes) {
    std::vector<FieldDef> fields = {{"time_", 'C', 8}, {"CURS_SH", 'N', 5, 1}, {"A_TRUE", 'C', 1000}};
    std::string h = encodeHeader(fields, 258, Date{2024, 3, 7});
    ASSERT_EQ(h.size(), 32u + 3 * 32 + 2);
    EXPECT_EQ(h[0], 0x03);
    EXPECT_EQ(h[1], 124);
    EXPECT_EQ(h[2], 3);
    EXPECT_EQ(h[3], 7);
    EXPECT_EQ(h.substr(4, 4), std::string("\x02\x01\x00\x00", 4));
    EXPECT_EQ(h.substr(8, 2), std::string("\x82\x00", 2));                        // 130
    EXPECT_EQ(static_cast<unsigned char>(h[10]) | (static_cast<unsigned char>(h[11]) << 8), 1 + 8 + 5 + 1000);
    EXPECT_EQ(h.substr(12, 20), std::string(20, '\0'));
    EXPECT_EQ(h.substr(32, 11), std::string("TIME_\0\0\0\0\0\0", 11));
    EXPECT_EQ(h[32 + 11], 'C');
    EXPECT_EQ(h[64 + 16], 5);
    EXPECT_EQ(h[64 + 17], 1);
    EXPECT_EQ(static_cast<unsigned char>(h[96 + 16]) + 256 * h[96 + 17], 1000);   // wide text
    EXPECT_EQ(h.substr(h.size() - 2), std::string("\x0D\x00", 2));

    Header back;
    std::string err;
    ASSERT_TRUE(parseHeader(h, h.size(), back, err)) << err;
    EXPECT_EQ(back.recordCount, 258u);
    ASSERT_EQ(back.fields.size(), 3u);
    EXPECT_EQ(back.fields[0], (FieldDef{"TIME_", 'C', 8, 0}));
    EXPECT_EQ(back.fields[2].width, 1000);
    EXPECT_EQ(back.offsets, (std::vector<int>{1, 9, 14}));
}

TEST(DbfHeader, DamagedHeadersAreRefused) {
    std::vector<FieldDef> fields = {{"A", 'C', 4}, {"B", 'N', 3}};
    const std::string good = encodeHeader(fields, 0, Date{2024, 1, 1});
    auto with = [&](std::size_t at, char c) { std::string h = good; h[at] = c; return h; };
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"short", good.substr(0, 20)},
        {"foreign version", with(0, 0x30)},
        {"record length", with(10, 9)},
        {"header longer than file", with(9, 0x10)},
        {"no terminator", with(96, 'X')},
        {"zero width", with(32 + 16, 0)},
        {"no fields", [&] { std::string h = good; h[32] = 0x0D; return h; }()},
        {"date not 8 wide", [&] { std::string h = with(64 + 11, 'D'); return h; }()},
    };
    for (const Case& c : cases) {
        Header h;
        std::string err;
        EXPECT_FALSE(parseHeader(c.bytes, c.bytes.size(), h, err)) << c.what;
        EXPECT_FALSE(err.empty()) << c.what;
    }
}

TEST(DbfHeader, TextDecimalsByteThatIsNoHighWidthByte) {
    std::string h = encodeHeader({{"NAME", 'C', 10}, {"V", 'N', 2}}, 0, Date{2024, 1, 1});
    h[32 + 17] = 2;   // a writer's "decimals" on a text field; the record is still 1 + 10 + 2
    Header back;
    std::string err;
    ASSERT_TRUE(parseHeader(h, h.size(), back, err)) << err;
    EXPECT_EQ(back.fields[0].width, 10);
    EXPECT_EQ(back.offsets, (std::vector<int>{1, 11}));
}

TEST(DbfHeader, CountBeyondTheFileTrustsTheRecordsPresent) {
    EXPECT_EQ(availableRecords(100 + 3 * 10 + 1, 100, 10, 5), 3u);
    EXPECT_EQ(availableRecords(100 + 25, 100, 10, 0xFFFFFFFFu), 2u);   // half a record is dropped
    EXPECT_EQ(availableRecords(100 + 30, 100, 10, 2), 2u);
    EXPECT_EQ(availableRecords(50, 100, 10, 2), 0u);
}

TEST(DbfFields, ValidationOfCreatedTables) {
    std::string err;
    EXPECT_TRUE(validateFields({{"ID_EXES", 'C', 10}, {"V_SH", 'N', 2}, {"DATE_SET", 'D', 8}, {"OK", 'L', 1}}, err));
    const std::vector<std::vector<FieldDef>> bad = {
        {},
        {{"", 'C', 1}},
        {{"ELEVENCHARS", 'C', 1}},
        {{"A", 'C', 0}},
        {{"A", 'N', 21}},
        {{"A", 'N', 3, 2}},
        {{"A", 'D', 6}},
        {{"A", 'X', 1}},
        {{"A", 'C', 1}, {"a", 'C', 1}},
    };
    for (const auto& f : bad) EXPECT_FALSE(validateFields(f, err)) << (f.empty() ? "none" : f[0].name);
}

} // namespace
} // namespace tsr::dbf
