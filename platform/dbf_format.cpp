#include "platform/dbf_format.h"

#include "platform/rounding.h"

#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <set>

namespace tsr::dbf {
namespace {

constexpr int kPrefix = 32;       // fixed part of the header
constexpr int kDescriptor = 32;   // one field descriptor
constexpr int kMaxNumberWidth = 20;
constexpr int kMaxTextWidth = 65535;

std::uint8_t byteAt(std::string_view b, std::size_t i) { return static_cast<std::uint8_t>(b[i]); }

std::uint32_t le32(std::string_view b, std::size_t i) {
    return byteAt(b, i) | (byteAt(b, i + 1) << 8) | (byteAt(b, i + 2) << 16) |
           (static_cast<std::uint32_t>(byteAt(b, i + 3)) << 24);
}

std::uint16_t le16(std::string_view b, std::size_t i) {
    return static_cast<std::uint16_t>(byteAt(b, i) | (byteAt(b, i + 1) << 8));
}

void putLe(std::string& s, std::size_t at, std::uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) s[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool isNameChar(char c, bool first) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    return first ? letter : (letter || (c >= '0' && c <= '9'));
}

bool numeric(char type) { return type == 'N' || type == 'F'; }

bool validName(const std::string& n) {
    if (n.empty() || n.size() > 10) return false;
    for (std::size_t i = 0; i < n.size(); ++i)
        if (!isNameChar(n[i], i == 0)) return false;
    return true;
}

std::string validateOne(const FieldDef& f) {
    if (!validName(f.name)) return "bad field name \"" + f.name + "\"";
    switch (f.type) {
    case 'C':
        if (f.width < 1 || f.width > kMaxTextWidth || f.decimals != 0) return "bad text field " + f.name;
        return {};
    case 'N':
        if (f.width < 1 || f.width > kMaxNumberWidth || f.decimals < 0 || f.decimals > 15 ||
            (f.decimals > 0 && f.decimals > f.width - 2))
            return "bad numeric field " + f.name;
        return {};
    case 'D':
        return f.width == 8 && f.decimals == 0 ? std::string() : "date field " + f.name + " must be 8 wide";
    case 'L':
        return f.width == 1 && f.decimals == 0 ? std::string() : "logical field " + f.name + " must be 1 wide";
    default:
        return "unknown field type of " + f.name;
    }
}

int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

bool validDate(const Date& d) {
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= daysInMonth(d.year, d.month);
}

double parseNumber(std::string_view s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return 0.0;
    s.remove_prefix(b);
    bool neg = false;
    if (s[0] == '-' || s[0] == '+') { neg = s[0] == '-'; s.remove_prefix(1); }
    if (s.empty() || s[0] == '-' || s[0] == '+') return 0.0;
    double v = 0.0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    if (r.ec != std::errc()) return 0.0;
    return neg ? -v : v;
}

int digitsValue(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

Date parseDate(const char* in) {
    Date d{digitsValue(in, 4), digitsValue(in + 4, 2), digitsValue(in + 6, 2)};
    return validDate(d) ? d : Date{};
}

// Some writers keep a preferred format in the decimals byte of text fields
// instead of a high width byte; when the wide reading disagrees with the
// record length, the narrow one may agree.
bool narrowTextFits(std::string_view b, Header& h) {
    long total = 1;
    std::vector<int> widths;
    for (std::size_t i = 0; i < h.fields.size(); ++i) {
        int w = h.fields[i].width;
        if (h.fields[i].type == 'C') w = byteAt(b, kPrefix + kDescriptor * i + 16);
        if (w == 0) return false;
        widths.push_back(w);
        total += w;
    }
    if (total != h.recordLength) return false;
    total = 1;
    for (std::size_t i = 0; i < h.fields.size(); ++i) {
        h.fields[i].width = widths[i];
        h.offsets[i] = static_cast<int>(total);
        total += widths[i];
    }
    return true;
}

} // namespace

bool validateFields(const std::vector<FieldDef>& fields, std::string& err) {
    if (fields.empty()) { err = "a table needs at least one field"; return false; }
    if (fields.size() > 2000) { err = "too many fields"; return false; }
    std::set<std::string> names;
    long total = 1;
    for (const FieldDef& f : fields) {
        std::string e = validateOne(f);
        if (!e.empty()) { err = e; return false; }
        std::string up;
        for (char c : f.name) up += upper(c);
        if (!names.insert(up).second) { err = "field " + up + " appears twice"; return false; }
        total += f.width;
    }
    if (total > 65535) { err = "record longer than 65535 bytes"; return false; }
    return true;
}

int recordLength(const std::vector<FieldDef>& fields) {
    int n = 1;
    for (const FieldDef& f : fields) n += f.width;
    return n;
}

std::vector<int> fieldOffsets(const std::vector<FieldDef>& fields) {
    std::vector<int> out;
    int at = 1;
    for (const FieldDef& f : fields) { out.push_back(at); at += f.width; }
    return out;
}

std::string encodeCountAndDate(std::uint32_t recordCount, const Date& updated) {
    std::string s(7, '\0');
    int yy = updated.year - 1900;
    s[0] = static_cast<char>(yy < 0 ? 0 : (yy > 255 ? 255 : yy));
    s[1] = static_cast<char>(updated.month);
    s[2] = static_cast<char>(updated.day);
    putLe(s, 3, recordCount, 4);
    return s;
}

std::string encodeHeader(const std::vector<FieldDef>& fields, std::uint32_t recordCount,
                         const Date& updated) {
    const std::size_t headerLength = kPrefix + kDescriptor * fields.size() + 2;
    std::string h(headerLength, '\0');
    h[0] = static_cast<char>(kVersion);
    h.replace(1, 7, encodeCountAndDate(recordCount, updated));
    putLe(h, 8, static_cast<std::uint32_t>(headerLength), 2);
    putLe(h, 10, static_cast<std::uint32_t>(recordLength(fields)), 2);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        std::size_t at = kPrefix + kDescriptor * i;
        for (std::size_t k = 0; k < f.name.size() && k < 10; ++k) h[at + k] = upper(f.name[k]);
        h[at + 11] = f.type;
        // Text wider than 255 keeps its high byte in the decimals byte.
        h[at + 16] = static_cast<char>(f.width & 0xFF);
        h[at + 17] = static_cast<char>(f.type == 'C' ? (f.width >> 8) : f.decimals);
    }
    h[headerLength - 2] = static_cast<char>(kHeaderEnd);
    return h;
}

bool parseHeader(std::string_view b, std::uint64_t fileSize, Header& out, std::string& err) {
    if (b.size() < kPrefix || fileSize < kPrefix) { err = "short header"; return false; }
    Header h;
    h.version = byteAt(b, 0);
    if (h.version != 0x03 && h.version != 0x83 && h.version != 0x8B) {
        err = "not a dBase III table"; return false;
    }
    h.recordCount = le32(b, 4);
    h.headerLength = le16(b, 8);
    h.recordLength = le16(b, 10);
    if (h.headerLength > fileSize || h.headerLength > b.size()) {
        err = "header runs past the end of the file"; return false;
    }
    std::size_t pos = kPrefix;
    long total = 1;
    for (;;) {
        if (pos >= h.headerLength) { err = "field descriptors run past the header"; return false; }
        if (byteAt(b, pos) == kHeaderEnd) break;
        if (pos + kDescriptor > h.headerLength) { err = "field descriptors run past the header"; return false; }
        FieldDef f;
        std::string_view name = b.substr(pos, 11);
        f.name = std::string(name.substr(0, name.find('\0')));
        while (!f.name.empty() && f.name.back() == ' ') f.name.pop_back();
        f.type = upper(b[pos + 11]);
        int len = byteAt(b, pos + 16), dec = byteAt(b, pos + 17);
        if (f.type == 'C') { f.width = len + 256 * dec; f.decimals = 0; }
        else { f.width = len; f.decimals = dec; }
        if (f.width == 0) { err = "field " + f.name + " has no width"; return false; }
        if (f.type == 'D' && f.width != 8) { err = "date field " + f.name + " is not 8 wide"; return false; }
        h.offsets.push_back(static_cast<int>(total));
        total += f.width;
        h.fields.push_back(std::move(f));
        pos += kDescriptor;
    }
    if (h.fields.empty()) { err = "table without fields"; return false; }
    if (total != h.recordLength && !narrowTextFits(b, h)) {
        err = "record length disagrees with the fields"; return false;
    }
    out = std::move(h);
    return true;
}

std::uint32_t availableRecords(std::uint64_t fileSize, std::uint16_t headerLength,
                               std::uint16_t recordLength, std::uint32_t stated) {
    if (recordLength == 0 || fileSize <= headerLength) return 0;
    std::uint64_t n = (fileSize - headerLength) / recordLength;
    return n < stated ? static_cast<std::uint32_t>(n) : stated;
}

bool formatNumber(double v, int width, int decimals, std::string& out) {
    if (!std::isfinite(v) || width <= 0) return false;
    // The program's one rounding: halves away from zero, and a binary hair below a half (7.25 kept
    // as 7.2499999999999991) still counts as the half.
    constexpr int kMostDecimals = 15;
    const int shown = decimals < kMostDecimals ? decimals : kMostDecimals;
    std::string s = formatFixed(v, shown < 0 ? 0 : shown);
    if (s.empty()) return false;
    if (decimals > shown) s.append(static_cast<std::size_t>(decimals - shown), '0');
    if (s.size() > static_cast<std::size_t>(width)) return false;
    out = std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
    return true;
}

bool encodeField(const FieldDef& def, const Value& v, char* out, std::string& err) {
    const std::size_t w = static_cast<std::size_t>(def.width);
    if (numeric(def.type)) {
        const double* d = std::get_if<double>(&v);
        if (!d) { err = "field " + def.name + " takes a number"; return false; }
        std::string s;
        if (!formatNumber(*d, def.width, def.decimals, s)) {
            err = "number does not fit field " + def.name; return false;
        }
        std::memcpy(out, s.data(), w);
        return true;
    }
    if (def.type == 'D') {
        const Date* d = std::get_if<Date>(&v);
        if (!d) { err = "field " + def.name + " takes a date"; return false; }
        if (d->blank()) { std::memset(out, ' ', w); return true; }
        if (!validDate(*d)) { err = "impossible date for field " + def.name; return false; }
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d%02d%02d", d->year, d->month, d->day);
        std::memcpy(out, buf, 8);
        return true;
    }
    if (def.type == 'L') {
        const bool* b = std::get_if<bool>(&v);
        if (!b) { err = "field " + def.name + " takes a logical"; return false; }
        std::memset(out, ' ', w);
        out[0] = *b ? 'T' : 'F';
        return true;
    }
    const std::string* s = std::get_if<std::string>(&v);
    if (!s) { err = "field " + def.name + " takes text"; return false; }
    std::size_t n = s->size() < w ? s->size() : w;
    std::memcpy(out, s->data(), n);
    std::memset(out + n, ' ', w - n);
    return true;
}

Value decodeField(const FieldDef& def, const char* in) {
    if (numeric(def.type)) return parseNumber(std::string_view(in, def.width));
    if (def.type == 'D') return parseDate(in);
    if (def.type == 'L') return in[0] == 'T' || in[0] == 't' || in[0] == 'Y' || in[0] == 'y';
    return std::string(in, def.width);
}

Value blankValue(const FieldDef& def) {
    if (numeric(def.type)) return 0.0;
    if (def.type == 'D') return Date{};
    if (def.type == 'L') return false;
    return std::string(def.width, ' ');
}

} // namespace tsr::dbf
