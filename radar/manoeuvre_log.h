// The manoeuvre log of a radar run: its file name, its 45-field table and the records written into it.
// The log is a dBase III table in the log folder, open under the alias MANEVR while the run lasts,
// finished with "#" and the exercise title, or deleted when the run was too short to keep.
#pragma once

#include "common/manoeuvre_log_fields.h"

#include "platform/dbf_format.h"
#include "radar/radar_state.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tsr {

inline constexpr const char* kManoeuvreAlias = "MANEVR";
inline constexpr int kMaxLogsPerName = 99;
/// A log with more records than this is kept at Stand-By.
inline constexpr std::uint32_t kKeptLogMinRecords = 11;

/// The stem of a trainee's log names: dots to "_", trimmed, blanks to "_", "__" to "_" in one pass,
/// then every character a file name cannot hold to "_". Never holds a folder separator.
std::string manoeuvreLogStem(const std::string& trainee);

/// The first free log name "<stem>_NN.mvr" (NN = 01..99) in `folder`, as a full path;
/// none when all 99 exist.
std::optional<std::string> manoeuvreLogName(const std::string& folder, const std::string& trainee);

/// Creates the run's log under its first free name and opens it exclusively under MANEVR; sets
/// FILEMANEVR. False, with FILEMANEVR empty and lastError() set, when no name is free or the file
/// cannot be made; no existing log is ever overwritten.
bool createManoeuvreLog(RadarState& s, const std::string& folder);

/// The values a record holds for the live sample: time text and 42 numbers, each brought into its
/// field's range (a target far off the scope gets the field's extreme rather than losing the record).
std::vector<Value> manoeuvreRecordValues(const LiveSample& sample);

/// Appends one record holding the live sample (fields 44 and 45 stay blank). The file is a valid table
/// after every append. False when no log is open or the write fails.
bool appendManoeuvreRecord(const RadarState& s);

/// How a run's log ended.
enum class LogEnd { None, Kept, Deleted, Failed };

/// Closes the log; with more than 10 records writes "#" + title after its end byte, otherwise deletes
/// the file. Clears FILEMANEVR.
LogEnd finishManoeuvreLog(RadarState& s, const std::string& title);

} // namespace tsr
