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

/// Writes the page to path, replacing an existing file; false when it cannot be written.
bool writeReportFile(const std::string& path, const std::string& html);

} // namespace tsr
