#include "analysis/log_reader.h"

#include "common/aux_text.h"
#include "common/manoeuvre_log_fields.h"
#include "platform/rounding.h"
#include "common/time_text.h"
#include "platform/cp1251.h"
#include "platform/file_system.h"
#include "platform/table_store.h"

#include <algorithm>
#include <cctype>

namespace tsr {

namespace {

// The analysis opens logs under an alias of its own: the radar keeps its running log under "MANEVR".
constexpr const char* kAlias = "ANALMANEVR";

std::string cpText(const char* utf8) { return utf8ToCp1251(utf8); }

// A field's bytes as a message can show them: trimmed, control characters as "?", in quotes.
std::string shown(std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32) c = '?';
    return "\"" + trimBlanks(text) + "\"";
}

std::string recordNo(std::uint32_t n) { return cpText("запись ") + std::to_string(n); }

bool sameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

// The first field that differs from the log's own by name or kind; empty when all agree. Widths may
// differ: every value is read as the number or text its field holds.
std::string fieldMismatch(const std::vector<FieldDef>& got)
{
    const auto& want = manoeuvreLogFields();
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (i >= got.size()) return cpText("нет поля ") + want[i].name;
        if (!sameName(got[i].name, want[i].name) || got[i].type != want[i].type)
            return cpText("поле ") + std::to_string(i + 1) + cpText(" должно быть ") + want[i].name;
    }
    if (got.size() > want.size()) return cpText("лишнее поле ") + got[want.size()].name;
    return {};
}

// "hh:mm:ss" with digits only: anything else is not a time the radar writes.
bool isTimeText(const std::string& t)
{
    if (t.size() != 8 || t[2] != ':' || t[5] != ':') return false;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    return true;
}

// A number field as dBase writes it: blanks (a field never set, read as 0), or a decimal number with
// an optional sign, right-aligned or with blanks around it.
bool isNumberText(std::string_view t)
{
    const auto first = t.find_first_not_of(' ');
    if (first == std::string_view::npos) return true;
    t = t.substr(first, t.find_last_not_of(' ') - first + 1);
    if (t.front() == '-' || t.front() == '+') t.remove_prefix(1);
    bool digits = false, point = false;
    for (char c : t) {
        if (std::isdigit(static_cast<unsigned char>(c))) digits = true;
        else if (c == '.' && !point) point = true;
        else return false;
    }
    return digits;
}

// Reads the current record into s; what is wrong with it, empty when nothing.
std::string readRecord(const Table& t, ManoeuvreSample& s)
{
    s.time = t.fieldText(0);
    if (!isTimeText(s.time)) return cpText(", поле TIME_: ") + shown(s.time) + cpText(" - не время чч:мм:сс");
    for (int pos = 2; pos <= kLogFieldCount; ++pos) {
        const std::string text = t.fieldText(pos - 1);
        if (!isNumberText(text))
            return cpText(", поле ") + t.fields()[static_cast<std::size_t>(pos - 1)].name + ": " + shown(text) +
                   cpText(" - не число");
        const Value n = t.get(pos - 1);
        if (const auto* d = std::get_if<double>(&n)) s.setValue(pos, *d);
    }
    return {};
}

// Every record not marked deleted, in file order. A damaged record refuses the whole log: a time or a
// distance that cannot be read would give wrong tracks and a wrong closest approach without a word.
LogReadStatus readRecords(Table& t, std::vector<ManoeuvreSample>& out, std::string& problem)
{
    if (std::string wrong = fieldMismatch(t.fields()); !wrong.empty()) {
        problem = std::move(wrong);
        return LogReadStatus::WrongFields;
    }
    t.setFilter([](Table& r) { return !r.deleted(); });
    long long previous = 0;
    for (t.goTop(); !t.eof(); t.skip()) {
        ManoeuvreSample s;
        if (const std::string wrong = readRecord(t, s); !wrong.empty()) {
            problem = recordNo(t.recNo()) + wrong;
            return LogReadStatus::BadValues;
        }
        // Times running backwards would let the tracks grow without bound, a leg forth at one speed and
        // back at another after the other; no run records them.
        const long long now = TIME2SEC(s.time);
        if (now < previous) {
            problem = recordNo(t.recNo()) + cpText(": время ") + s.time + cpText(" раньше ") + out.back().time;
            return LogReadStatus::BadValues;
        }
        previous = now;
        out.push_back(std::move(s));
    }
    return out.empty() ? LogReadStatus::NoRecords : LogReadStatus::Ok;
}

// Why the table store would not open the file: a running exercise holding it, or anything else.
LogReadStatus openFailure()
{
    const std::string why = lastError();
    const bool inUse = why.find("in use") != std::string::npos || why.find(" is open under ") != std::string::npos;
    return inUse ? LogReadStatus::InUse : LogReadStatus::CannotOpen;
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
    if (!size) {
        log.status = LogReadStatus::Missing;
        return log;
    }
    // A file larger than any log is not read into memory at all.
    if (*size > kMaxLogFileBytes) {
        log.status = LogReadStatus::TooLarge;
        log.problem = std::to_string(*size) + cpText(" байт, а журнал читается до ") + std::to_string(kMaxLogFileBytes);
        return log;
    }
    // The title is the text after the file's last "#", read from the bytes before the table is opened,
    // so that a log the table store refuses still shows which exercise it was.
    std::string title = exerciseTitleFromTrailer(readWholeFile(path).value_or(std::string()));
    if (title.size() > kMaxTitleBytes) {
        log.status = LogReadStatus::TitleTooLong;
        log.problem = std::to_string(title.size()) + cpText(" байт, а читается до ") + std::to_string(kMaxTitleBytes);
        return log;
    }
    log.exerciseName = std::move(title);
    if (!useTable(path, kAlias, false)) {
        log.status = openFailure();
        return log;
    }
    Table* t = table(kAlias);
    std::vector<ManoeuvreSample> records;
    log.status = readRecords(*t, records, log.problem);
    closeTable(kAlias);
    if (!log.ok()) return log;
    log.records = std::move(records);
    log.closest = closestApproaches(log.records);
    log.present = presentTargets(log.records);
    return log;
}

std::string logRefusalText(const ManoeuvreLog& log)
{
    const std::string detail = log.problem.empty() ? std::string() : ":\r\n" + log.problem;
    switch (log.status) {
    case LogReadStatus::Ok:
    case LogReadStatus::NoRecords: return {};
    case LogReadStatus::Missing: return cpText("Файл журнала маневрирования не найден");
    case LogReadStatus::InUse:
        return cpText("Журнал маневрирования еще записывается упражнением\r\nи будет доступен после его окончания");
    case LogReadStatus::CannotOpen:
        return cpText("Файл не читается как журнал маневрирования:\r\nон поврежден или не является таблицей");
    case LogReadStatus::TooLarge: return cpText("Файл слишком велик для журнала маневрирования") + detail;
    case LogReadStatus::TitleTooLong: return cpText("Название упражнения в журнале маневрирования слишком длинное") + detail;
    case LogReadStatus::WrongFields: return cpText("Файл не является журналом маневрирования") + detail;
    case LogReadStatus::BadValues: return cpText("Журнал маневрирования поврежден") + detail;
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
