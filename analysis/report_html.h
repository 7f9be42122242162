// The manoeuvre report: the HTML page (Windows-1251) and where it is written.
#pragma once

#include "analysis/log_reader.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tsr {

/// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string base64Encode(std::string_view bytes);

/// What the report page shows.
struct ReportInput {
    std::string exerciseName;  ///< `EXERNAME`, Windows-1251, written unchanged
    std::string listName;      ///< the log's list name (trainee line)
    std::string dateText;      ///< the list entry's text after its first "|"
    ManoeuvreSample first;     ///< record 1 of the log
    std::array<ClosestApproach, kLogTargets> closest;  ///< `AMIND`
    std::string pngBase64;     ///< the diagram's PNG bytes in base64
};

/// The report page, byte for byte (Windows-1251, CR LF where the page has line ends, none at the end).
std::string reportHtml(const ReportInput& in);

/// The report's path: repFolder + the report file name of the log's list name (see reportFileName).
std::string reportPath(const std::string& repFolder, const std::string& listName, const std::string& logFileName);

/// Writes the page to path, replacing an existing file in one step; false (errno set, the old file whole) when
/// it cannot be written.
bool writeReportFile(const std::string& path, const std::string& html);

/// The part of a report save that failed.
enum class ReportFailure {
    Diagram,  ///< the diagram's capture "rdr.bmp"
    Picture,  ///< its PNG "rdr.png"
    Page      ///< the report file
};
/// What the trainee is told when nothing was saved (Windows-1251, lines joined by CR LF): which part failed and
/// why (error: the errno of the write, 0 when the picture could not be made at all), and that an earlier report
/// of that name stays as it was.
std::string reportNotSavedText(ReportFailure part, int error, bool earlierReportKept);

} // namespace tsr
