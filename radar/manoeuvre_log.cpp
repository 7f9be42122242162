// Naming, creating, filling and finishing manoeuvre logs.
#include "radar/manoeuvre_log.h"

#include "radar/file_names.h"

#include "common/aux_text.h"
#include "common/record_helpers.h"
#include "platform/rounding.h"
#include "platform/file_system.h"
#include "platform/table_store.h"

#include <cmath>
#include <cstdio>

namespace tsr {
namespace {

bool exists(const std::string& path) { return fileKind(path) != FileKind::None; }

// Largest and smallest values the field's text can hold.
double fieldMax(const FieldDef& f)
{
    const int digits = f.decimals > 0 ? f.width - f.decimals - 1 : f.width;
    return std::pow(10.0, digits) - std::pow(10.0, -f.decimals);
}

double fieldMin(const FieldDef& f)
{
    const int digits = f.decimals > 0 ? f.width - f.decimals - 2 : f.width - 1;   // one place for "-"
    if (digits < 0) return 0;
    return -(std::pow(10.0, digits) - std::pow(10.0, -f.decimals));
}

double fitField(double v, const FieldDef& f)
{
    if (!std::isfinite(v)) return 0;
    const double r = roundHalfAway(v, f.decimals);
    if (r > fieldMax(f)) return roundHalfAway(fieldMax(f), f.decimals);
    if (r < fieldMin(f)) return roundHalfAway(fieldMin(f), f.decimals);
    return v;
}

} // namespace

std::string manoeuvreLogStem(const std::string& trainee)
{
    std::string t = trainee;
    for (char& ch : t)
        if (ch == '.') ch = '_';
    t = trimBlanks(t);
    for (char& ch : t)
        if (ch == ' ') ch = '_';
    std::string once;
    for (std::size_t i = 0; i < t.size(); ++i) {
        once.push_back(t[i]);
        if (t[i] == '_' && i + 1 < t.size() && t[i + 1] == '_') ++i;   // a pair becomes one
    }
    return fileNameSafe(once);
}

std::optional<std::string> manoeuvreLogName(const std::string& folder, const std::string& trainee)
{
    // "_NN.mvr" always stays whole; a long name gives up its end so the file name fits the file system.
    const std::string stem = cutToDiskBytes(manoeuvreLogStem(trainee), kMaxFileNameBytes - std::string("_01.mvr").size());
    for (int k = 1; k <= kMaxLogsPerName; ++k) {
        char number[4];
        std::snprintf(number, sizeof number, "%02d", k);
        const std::string path = joinPath(folder, stem + "_" + number + ".mvr");
        if (!exists(path)) return path;
    }
    return std::nullopt;
}

bool createManoeuvreLog(RadarState& s, const std::string& folder)
{
    s.FILEMANEVR.clear();
    const std::optional<std::string> path = manoeuvreLogName(folder, s.CFIO);
    if (!path) {
        setLastError("All " + std::to_string(kMaxLogsPerName) + " manoeuvre logs of this name exist");
        return false;
    }
    if (!createTable(*path, manoeuvreLogFields())) return false;
    if (!useTable(*path, kManoeuvreAlias, true)) {
        const std::string why = lastError();
        deleteTableFile(*path);
        setLastError(why);
        return false;
    }
    s.FILEMANEVR = *path;
    return true;
}

std::vector<Value> manoeuvreRecordValues(const LiveSample& sample)
{
    const std::vector<FieldDef>& fields = manoeuvreLogFields();
    std::vector<Value> values(sample.begin(), sample.end());
    for (std::size_t i = 1; i < values.size(); ++i) {
        const double* v = std::get_if<double>(&values[i]);
        values[i] = fitField(v ? *v : 0.0, fields[i]);
    }
    if (!std::holds_alternative<std::string>(values[0])) values[0] = std::string("00:00:00");
    return values;
}

bool appendManoeuvreRecord(const RadarState& s)
{
    Table* log = table(kManoeuvreAlias);
    if (!log) {
        setLastError("No manoeuvre log is open");
        return false;
    }
    if (!log->appendBlank()) return false;
    return ARRAY2REC(kManoeuvreAlias, manoeuvreRecordValues(s.AMAN));
}

LogEnd finishManoeuvreLog(RadarState& s, const std::string& title)
{
    Table* log = table(kManoeuvreAlias);
    const std::string path = s.FILEMANEVR;
    s.FILEMANEVR.clear();
    if (!log || path.empty()) {
        closeTable(kManoeuvreAlias);
        return LogEnd::None;
    }
    const std::uint32_t records = log->recCount();
    closeTable(kManoeuvreAlias);
    if (records < kKeptLogMinRecords) return deleteTableFile(path) ? LogEnd::Deleted : LogEnd::Failed;
    std::FILE* out = openStream(path, "ab");
    if (!out) return LogEnd::Failed;
    const std::string trailer = "#" + title;
    const bool written = std::fwrite(trailer.data(), 1, trailer.size(), out) == trailer.size();
    return std::fclose(out) == 0 && written ? LogEnd::Kept : LogEnd::Failed;
}

} // namespace tsr
