#include "analysis/log_actions.h"

#include "analysis/log_list.h"
#include "analysis/report_html.h"
#include "platform/cp1251.h"

namespace tsr {

LogReadStatus OPENMAN(AnalysisState& s, const std::string& logFolder, const std::string& fileName,
                      std::string* refusal)
{
    const auto path = logPathInFolder(logFolder, fileName);
    ManoeuvreLog log;
    if (path) log = readManoeuvreLog(*path);
    else log.status = LogReadStatus::Missing;
    openLogInState(s, log);
    if (refusal) *refusal = logRefusalText(log);
    return log.status;
}

std::string deletionQuestion(const std::string& entry)
{
    return utf8ToCp1251("Удалить данные маневрирования") + "\r\n" + logListName(entry);
}

std::optional<std::string> CREATEREPHTML(const AnalysisState& s, const std::string& entry, std::string_view png)
{
    if (s.AMANEVR.empty()) return {};
    ReportInput in;
    in.exerciseName = s.EXERNAME;
    in.listName = logListName(entry);
    in.dateText = logListDate(entry);
    in.first = s.AMANEVR.front();
    in.closest = s.AMIND;
    in.pngBase64 = base64Encode(png);
    return reportHtml(in);
}

} // namespace tsr
