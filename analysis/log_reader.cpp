#include "analysis/log_reader.h"

#include "common/manoeuvre_log_fields.h"
#include "common/rounding.h"
#include "common/time_text.h"
#include "platform/cp1251.h"
#include "platform/file_system.h"
#include "platform/table_store.h"

#include <cctype>

namespace tsr {

namespace {

// The analysis opens logs under an alias of its own: the radar keeps its running log under "MANEVR".
constexpr const char* kAlias = "ANALMANEVR";

// A kept log is at most the header, 301 records, the end byte and "#" with a 50-character title; the
// margin leaves room for longer titles but keeps a foreign file from filling memory.
constexpr std::uintmax_t kMaxLogBytes = 1474 + 201u * kMaxLogRecords + 1 + 4096;

bool sameFields(const std::vector<FieldDef>& got)
{
    const auto& want = manoeuvreLogFields();
    if (got.size() != want.size()) return false;
    for (std::size_t i = 0; i < want.size(); ++i) {
        const FieldDef& a = got[i];
        const FieldDef& b = want[i];
        if (a.name != b.name || a.type != b.type || a.width != b.width || a.decimals != b.decimals) return false;
    }
    return true;
}

// "hh:mm:ss" with digits only: anything else is not a time the radar writes.
bool isTimeText(const std::string& t)
{
    if (t.size() != 8 || t[2] != ':' || t[5] != ':') return false;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    return true;
}

ManoeuvreSample sampleOf(const Table& t)
{
    ManoeuvreSample s;
    const Value v = t.get(0);
    if (const auto* text = std::get_if<std::string>(&v)) s.time = *text;
    for (int pos = 2; pos <= kLogFieldCount; ++pos) {
        const Value n = t.get(pos - 1);
        if (const auto* d = std::get_if<double>(&n)) s.setValue(pos, *d);
    }
    return s;
}

LogReadStatus readRecords(Table& t, std::vector<ManoeuvreSample>& out)
{
    if (!sameFields(t.fields())) return LogReadStatus::WrongFields;
    if (t.recCount() == 0) return LogReadStatus::NoRecords;
    if (t.recCount() > static_cast<std::uint32_t>(kMaxLogRecords)) return LogReadStatus::TooLarge;
    long long previous = 0;
    for (std::uint32_t n = 1; n <= t.recCount(); ++n) {
        t.go(n);
        ManoeuvreSample s = sampleOf(t);
        if (!isTimeText(s.time)) return LogReadStatus::BadValues;
        const long long now = TIME2SEC(s.time);
        if (now < previous) return LogReadStatus::BadValues;
        previous = now;
        out.push_back(std::move(s));
    }
    return LogReadStatus::Ok;
}

} // namespace

double ManoeuvreSample::value(int position) const
{
    if (position < 2 || position > kLogFieldCount) return 0;
    return num[static_cast<std::size_t>(position - 2)];
}

void ManoeuvreSample::setValue(int position, double v)
{
    if (position < 2 || position > kLogFieldCount) return;
    num[static_cast<std::size_t>(position - 2)] = v;
}

TargetValues ManoeuvreSample::target(int k) const
{
    const int b = targetBase(k);
    return {value(b), value(b + 1), value(b + 2), value(b + 3), value(b + 4), value(b + 5), value(b + 6),
            value(b + 7)};
}

std::string exerciseTitleFromTrailer(const std::string& trailer)
{
    const auto hash = trailer.rfind('#');
    return hash == std::string::npos ? std::string() : trailer.substr(hash + 1);
}

std::array<ClosestApproach, kLogTargets> closestApproaches(const std::vector<ManoeuvreSample>& records)
{
    std::array<ClosestApproach, kLogTargets> table{};
    if (records.empty()) return table;
    for (int k = 1; k <= kLogTargets; ++k)
        table[k - 1] = {records.front().time, records.front().target(k).distance};
    for (const ManoeuvreSample& r : records)
        for (int k = 1; k <= kLogTargets; ++k)
            if (r.target(k).distance < table[k - 1].distance) table[k - 1] = {r.time, r.target(k).distance};
    return table;
}

std::array<bool, kLogTargets> presentTargets(const std::vector<ManoeuvreSample>& records)
{
    std::array<bool, kLogTargets> present{};
    if (records.empty()) return present;
    for (int k = 1; k <= kLogTargets; ++k) present[k - 1] = records.front().target(k).distance != 0;
    return present;
}

ManoeuvreLog readManoeuvreLog(const std::string& path)
{
    ManoeuvreLog log;
    const std::optional<std::uint64_t> size = fileSize(path);
    if (!size) return log;
    if (*size > kMaxLogBytes) {
        log.status = LogReadStatus::TooLarge;
        return log;
    }
    if (!useTable(path, kAlias, false)) return log;
    Table* t = table(kAlias);
    log.exerciseName = exerciseTitleFromTrailer(t->trailingBytes());
    std::vector<ManoeuvreSample> records;
    log.status = readRecords(*t, records);
    closeTable(kAlias);
    if (!log.ok()) return log;
    log.records = std::move(records);
    log.closest = closestApproaches(log.records);
    log.present = presentTargets(log.records);
    return log;
}

std::string logRefusalText(LogReadStatus status)
{
    switch (status) {
    case LogReadStatus::Ok: return {};
    case LogReadStatus::NoRecords: return utf8ToCp1251("Журнал маневрирования не содержит записей");
    case LogReadStatus::CannotOpen:
        return utf8ToCp1251("Журнал маневрирования не удается открыть (он поврежден или еще записывается)");
    case LogReadStatus::TooLarge: return utf8ToCp1251("Файл слишком велик для журнала маневрирования");
    case LogReadStatus::WrongFields: return utf8ToCp1251("Файл не является журналом маневрирования");
    case LogReadStatus::BadValues: return utf8ToCp1251("Журнал маневрирования поврежден: неверное время записей");
    }
    return {};
}

std::string fieldForm(double v) { return formatFixed(v, 1); }

namespace {
std::string ownLine(const ManoeuvreSample& r, const char* lead)
{
    return r.time + lead + utf8ToCp1251("Кн = ") + fieldForm(r.ownCourse()) + utf8ToCp1251("°") +
           "    V" + utf8ToCp1251("н = ") + fieldForm(r.ownSpeed());
}
} // namespace

std::string ownShipLineAtOpen(const ManoeuvreSample& r) { return ownLine(r, "    "); }

std::string ownShipLine(const ManoeuvreSample& r) { return ownLine(r, "     "); }

} // namespace tsr
