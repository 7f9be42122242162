#include "analysis/report_html.h"

#include "platform/file_system.h"

#include "analysis/log_list.h"
#include "platform/cp1251.h"

#include <cerrno>


namespace tsr {

namespace {
const std::string kCrLf = "\r\n";

std::string cp(std::string_view utf8) { return utf8ToCp1251(utf8); }

std::string initialDataPart(const ManoeuvreSample& first)
{
    std::string s = "<tr><td align=\"center\"><B>" + cp(" Исходные данные") +
                    "</B></TD> <td align=\"center\" colspan=2>" + cp("Собственное судно: Курс = ") + "<B>" +
                    fieldForm(first.ownCourse()) + cp("°</B> Скорость = <B>") + fieldForm(first.ownSpeed()) +
                    "</B></td></tr>" + kCrLf;
    for (int k = 1; k <= kLogTargets; ++k) {
        const TargetValues t = first.target(k);
        s += "<tr class=\"tdn\"><td align=\"center\">" + cp(" Судно-цель ") + std::to_string(k) +
             "</td><td align=\"center\">" + cp("Пеленг = ") + fieldForm(t.bearing) + cp("°") +
             "</td><td align=\"center\">" + cp(" Дистанция = ") + fieldForm(t.distance) + "</td></tr>" + kCrLf;
    }
    return s + "</table>" + kCrLf;
}

std::string closestPart(const std::array<ClosestApproach, kLogTargets>& closest)
{
    std::string s = "<table  width=\"50%\" border=\"1\" cellspacing=\"0\" cellpadding=\"0\">" + kCrLf +
                    "<tr><td align=\"center\" colspan=3> <B>" + cp("Таблица расхождений") + "</B></td></tr>" + kCrLf +
                    "<tr class=\"tdn\"><td align=\"center\"> <b>" + cp("Судно-цель") +
                    "</b></td><td align=\"center\"><b>" + cp("Время") + "</b></td><td align=\"center\"><b>" +
                    cp("Дистанция") + "</b></td></tr>" + kCrLf;
    for (int k = 1; k <= kLogTargets; ++k) {
        const ClosestApproach& c = closest[static_cast<std::size_t>(k - 1)];
        s += "<tr class=\"tdn\"><td align=\"center\">" + cp("Цель № ") + std::to_string(k) +
             "</td><td align=\"center\">" + c.time + "</td><td align=\"center\">" + fieldForm(c.distance) +
             "</td></tr>" + kCrLf;
    }
    return s + "</table>" + kCrLf;
}
} // namespace

std::string base64Encode(std::string_view bytes)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        for (int shift : {18, 12, 6, 0}) out.push_back(kAlphabet[(v >> shift) & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

std::string reportHtml(const ReportInput& in)
{
    std::string s;
    s += "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">" + kCrLf;
    s += "<style> .tdn { height:16px; font-family:arial; font-size:10px;}</style>" + kCrLf;
    s += "<body id=\"edt\" oncontextmenu=\"return false\" bgcolor=\"#ffffff\">" + kCrLf;
    s += "<FONT COLOR=\"#aaaaaa\" SIZE=3>Tessaron</FONT><BR>";
    s += "<center><table  width=700  cellspacing=5 cellpadding=0 bgcolor=\"#ffffff\"  border=0><tr><td align=\"center\">";
    s += "<b>" + cp("Отчет решения задачи ") + "</b><BR><BR>";
    s += "<table  width=\"90%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>";
    s += cp("Задача ") + "<U>" + in.exerciseName + "</U><BR>";
    s += cp("Судоводитель ") + "<U>" + in.listName + "</U><BR>";
    s += cp("Дата ") + "<U>" + in.dateText + "</U><BR><BR></td></tr></table>";
    s += "<center><table width=\"80%\" border=\"1\" cellspacing=\"0\" cellpadding=\"0\">" + kCrLf;
    s += initialDataPart(in.first);
    s += "<BR><B>" + cp("Схема маневрирования ") + "</B><br>" + kCrLf;
    s += "<img src=\"data:image/png;base64," + in.pngBase64 + "\" border=0><br><br>" + kCrLf;
    s += closestPart(in.closest);
    s += "</td></tr></table></center></body></html>";
    return s;
}

std::string reportPath(const std::string& repFolder, const std::string& listName, const std::string& logFileName)
{
    return joinPath(repFolder, reportFileName(listName, logFileName));
}

bool writeReportFile(const std::string& path, const std::string& html)
{
    // A link planted in the report's place is replaced, never written through.
    return writeWholeFile(path, html);
}

namespace {

std::string writeFailureReason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return cp("на диске нет места");
    case EFBIG: return cp("файл больше допустимого размера");
    case EACCES:
    case EPERM:
    case EROFS: return cp("нет права записи в папку REP");
    case kNotAPlainFile:
    case EISDIR:
    case ELOOP: return cp("на его месте не файл");
    default: return cp("ошибка записи (код ") + std::to_string(error) + ")";
    }
}

} // namespace

std::string reportNotSavedText(ReportFailure part, int error, bool earlierReportKept)
{
    std::string why;
    switch (part) {
    case ReportFailure::Diagram:
        why = error == 0 ? cp("схема маневрирования не снимается с экрана")
                         : cp("схема маневрирования не записана: ") + writeFailureReason(error);
        break;
    case ReportFailure::Picture:
        why = error == 0 ? cp("рисунок схемы не получен") : cp("рисунок схемы не записан: ") + writeFailureReason(error);
        break;
    case ReportFailure::Page: why = cp("файл отчета не записан: ") + writeFailureReason(error); break;
    }
    return cp("Отчет не сохранен:") + kCrLf + why + (earlierReportKept ? kCrLf + cp("Прежний отчет не изменен.") : "");
}

} // namespace tsr
