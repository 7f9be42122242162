// The analysis mode's operations on files: opening a chosen log, deleting one, building the report.
#pragma once

#include "analysis/playback.h"

#include <optional>
#include <string>
#include <string_view>

namespace tsr {

/// `OPENMAN`(file name): reads the log fileName of the log folder into the state (records, targets,
/// closest approaches, title; Play state cleared). A name that would leave the folder, or a log that
/// cannot be read, leaves the state without records; the status says why and refusal, when given,
/// gets the message for it (empty for a log without records, which is refused without a word).
LogReadStatus OPENMAN(AnalysisState& s, const std::string& logFolder, const std::string& fileName,
                      std::string* refusal = nullptr);

/// The text of the deletion question for a list entry: "Удалить данные маневрирования", CR LF, the
/// entry's text before its first "|", trimmed (Windows-1251).
std::string deletionQuestion(const std::string& entry);

/// `CREATEREPHTML`'s page for the opened log: title, list name and date from the list entry, record 1
/// and the closest approaches of the state, the diagram's PNG bytes embedded. No value for a log
/// without records.
std::optional<std::string> CREATEREPHTML(const AnalysisState& s, const std::string& entry, std::string_view png);

} // namespace tsr
