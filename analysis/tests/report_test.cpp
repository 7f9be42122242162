#include "analysis/report_html.h"

#include "analysis/report_diagram.h"
#include "platform/cp1251.h"
#include "platform/testing/test_files.h"

#include <gtest/gtest.h>

namespace tsr {
namespace {

TEST(Report, Base64OfTheStandardVectors)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {std::string("\x89PNG\xff\x00", 6), "iVBOR/8A"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(base64Encode(in), out) << in;
}

ReportInput sampleInput()
{
    ReportInput in;
    in.exerciseName = utf8ToCp1251("Расхождение <b>1</b>");
    in.listName = "TRAINEE A 01";
    in.dateText = " 20.12.2024";
    in.first.time = "00:00:00";
    in.first.setValue(2, 45);
    in.first.setValue(3, 12);
    const int b = ManoeuvreSample::targetBase(1);
    in.first.setValue(b + 2, 30);
    in.first.setValue(b + 3, 7.5);
    in.closest = {ClosestApproach{"00:24:00", 0.8}, {"00:00:00", 0}, {"00:00:00", 0}, {"00:00:00", 0},
                  {"00:00:00", 0}};
    in.pngBase64 = base64Encode("PNGDATA");
    return in;
}

// Figures a hair below a decimal half in binary (a log field holding "1.45", a distance computed as
// 3 x 0.35) show rounded as the half, away from zero; the detail window's fixed fields too.
TEST(Report, FiguresAtExactHalvesRoundAwayFromZero)
{
    ReportInput in = sampleInput();
    in.first.setValue(2, 1.45);
    in.first.setValue(3, 3 * 0.35);
    in.closest[0].distance = 4.35;
    const std::string utf8 = cp1251ToUtf8(reportHtml(in));
    EXPECT_NE(utf8.find("Курс = <B>1.5°</B> Скорость = <B>1.1</B>"), std::string::npos);
    EXPECT_NE(utf8.find("00:24:00</td><td align=\"center\">4.4</td>"), std::string::npos);
}

TEST(Report, PageHoldsHeaderInitialDataPictureAndClosestApproaches)
{
    const std::string page = reportHtml(sampleInput());
    const std::string utf8 = cp1251ToUtf8(page);
    auto has = [&](const std::string& piece) { return utf8.find(piece) != std::string::npos; };

    EXPECT_EQ(page.rfind("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\r\n"
                         "<style> .tdn { height:16px; font-family:arial; font-size:10px;}</style>\r\n"
                         "<body id=\"edt\" oncontextmenu=\"return false\" bgcolor=\"#ffffff\">\r\n"
                         "<FONT COLOR=\"#aaaaaa\" SIZE=3>Tessaron</FONT><BR>",
                         0),
              0u);
    EXPECT_TRUE(has("<b>Отчет решения задачи </b><BR><BR>"));
    EXPECT_TRUE(has("Задача <U>Расхождение <b>1</b></U><BR>"));  // markup left as it is
    EXPECT_TRUE(has("Судоводитель <U>TRAINEE A 01</U><BR>Дата <U> 20.12.2024</U><BR><BR></td></tr></table>"));
    EXPECT_TRUE(has("<tr><td align=\"center\"><B> Исходные данные</B></TD> <td align=\"center\" colspan=2>"
                    "Собственное судно: Курс = <B>45.0°</B> Скорость = <B>12.0</B></td></tr>\r\n"));
    EXPECT_TRUE(has("<tr class=\"tdn\"><td align=\"center\"> Судно-цель 1</td><td align=\"center\">Пеленг = 30.0°"
                    "</td><td align=\"center\"> Дистанция = 7.5</td></tr>\r\n"));
    // An absent target still has its rows.
    EXPECT_TRUE(has("> Судно-цель 5</td><td align=\"center\">Пеленг = 0.0°</td><td align=\"center\"> Дистанция = 0.0<"));
    EXPECT_TRUE(has("<img src=\"data:image/png;base64,UE5HREFUQQ==\" border=0><br><br>\r\n"));
    EXPECT_TRUE(has("<tr class=\"tdn\"><td align=\"center\">Цель № 1</td><td align=\"center\">00:24:00</td>"
                    "<td align=\"center\">0.8</td></tr>\r\n"));
    EXPECT_TRUE(has("Цель № 5</td><td align=\"center\">00:00:00</td><td align=\"center\">0.0</td></tr>\r\n"));
    const std::string end = "</table>\r\n</td></tr></table></center></body></html>";
    EXPECT_EQ(page.substr(page.size() - end.size()), end);
    // Single Windows-1251 bytes: "°" is 0xB0, "№" is 0xB9.
    EXPECT_NE(page.find("\xB9 1"), std::string::npos);
    EXPECT_NE(page.find("45.0\xB0"), std::string::npos);
}

TEST(Report, WrittenInsideTheReportFolderReplacingAnEarlierOne)
{
    testing_files::TempFolder dir;
    const std::string path = reportPath(dir.path().string(), "TRAINEE A 01", "TRAINEE_A_01.mvr");
    EXPECT_EQ(path, (dir / "TRAINEE A 01.html").string());
    ASSERT_TRUE(writeReportFile(path, "first"));
    ASSERT_TRUE(writeReportFile(path, "second"));
    EXPECT_EQ(testing_files::readAll(path), "second");
    EXPECT_EQ(reportPath(dir.path().string(), "../x", ".._x.mvr"), (dir / ".._x.html").string());
    EXPECT_EQ(reportPath(dir.path().string(), "", "_.mvr"), (dir / "_.html").string());
    EXPECT_FALSE(writeReportFile((dir / "missing" / "r.html").string(), "x"));
}

TEST(ReportDiagram, OriginFromTheInitialCourse)
{
    const struct { double course, row, col; } cases[] = {
        {0, 350, 250}, {90, 350, 250}, {91, 250, 250}, {180, 250, 250}, {181, 250, 350}, {270, 350, 350},
        {269.9, 250, 350}, {-0.1, 350, 250}, {360.1, 350, 350}};
    for (const auto& c : cases) {
        const ScreenPoint o = diagramOrigin(c.course);
        EXPECT_DOUBLE_EQ(o.row, c.row) << c.course;
        EXPECT_DOUBLE_EQ(o.col, c.col) << c.course;
    }
}

ManoeuvreSample at(const std::string& time, double course, double speed)
{
    ManoeuvreSample s;
    s.time = time;
    s.setValue(2, course);
    s.setValue(3, speed);
    const int b = ManoeuvreSample::targetBase(3);
    s.setValue(b, 270);
    s.setValue(b + 1, 6);
    s.setValue(b + 2, 0);
    s.setValue(b + 3, 4);
    return s;
}

TEST(ReportDiagram, GridTracksSymbolsAndSixMinuteMarks)
{
    std::vector<ManoeuvreSample> records{at("00:00:00", 0, 10)};
    for (int t = 180; t <= 720; t += 180) records.push_back(at("00:" + std::string(t / 60 < 10 ? "0" : "") +
                                                               std::to_string(t / 60) + ":00", 0, 10));
    const std::array<bool, 5> present{false, false, true, false, false};
    const ReportDiagram d = PAINTREP(records, present);

    // 10 + 10 grid lines, the panel line, the initial course line, 4 legs for each of two ships.
    ASSERT_EQ(d.lines.size(), 10u + 10 + 1 + 1 + 8);
    EXPECT_DOUBLE_EQ(d.lines[9].from.row, 620);
    EXPECT_DOUBLE_EQ(d.lines[19].to.row, 610);
    EXPECT_DOUBLE_EQ(d.lines[20].from.row, 608);
    EXPECT_DOUBLE_EQ(d.lines[21].to.row, 350 - 2 * 30);  // 10 kn for 12 minutes
    EXPECT_EQ(d.lines.back().width, 2);

    // Symbols: own code 128 at the origin, target 3 keeps code 131 four miles north.
    ASSERT_GE(d.texts.size(), 2u);
    EXPECT_EQ(d.texts[0].text, std::string(1, static_cast<char>(128)));
    EXPECT_DOUBLE_EQ(d.texts[0].topLeft.row, 343);
    EXPECT_EQ(d.texts[1].text, std::string(1, static_cast<char>(131)));
    EXPECT_TRUE(d.texts[1].bold);
    EXPECT_DOUBLE_EQ(d.texts[1].topLeft.row, 350 - 120 - 7);

    // Marks at 6 and 12 minutes on both tracks, none at record 1.
    ASSERT_EQ(d.rects.size(), 4u);
    EXPECT_EQ(d.texts.size(), 2u + 4);
    EXPECT_EQ(d.texts[2].text, "00:06");
    EXPECT_DOUBLE_EQ(d.rects[0].from.row, 350 - 30 - 2);
    EXPECT_DOUBLE_EQ(d.rects[0].to.col, 252);
    EXPECT_EQ(d.texts.back().text, "00:12");

    // Drawn in order: grid and course line, symbols, then record by record each leg and its mark, so a
    // later leg crosses an earlier mark.
    using K = ReportDiagram::Kind;
    ASSERT_EQ(d.order.size(), d.lines.size() + d.rects.size() + d.texts.size());
    const K want[] = {K::Line, K::Text, K::Text,  // course line, own and target symbols
                      K::Line, K::Line,           // 3 minutes: legs only
                      K::Line, K::Rect, K::Text, K::Line, K::Rect, K::Text};  // 6 minutes: legs and marks
    for (std::size_t i = 0; i < std::size(want); ++i) EXPECT_EQ(d.order[21 + i].kind, want[i]) << i;
    EXPECT_EQ(d.order[21 + 6].index, 0u);  // the first box

    // The plot's own copy is untouched.
    EXPECT_DOUBLE_EQ(records[1].value(44), 0);
    EXPECT_TRUE(PAINTREP({}, present).lines.empty());
}

} // namespace
} // namespace tsr
