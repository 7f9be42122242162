// ASORTA: a merge sort written out so that the loose text equality, which is no strict ordering for
// texts of different widths, can never take it outside the list.
#include "common/asorta.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <tuple>

namespace tsr {
namespace {

bool less(const Value& a, const Value& b)
{
    if (a.index() != b.index()) return a.index() < b.index();
    if (const auto* s = std::get_if<std::string>(&a)) {
        const std::string& t = std::get<std::string>(b);
        // unsigned bytes: the code page's letters sort after the Latin ones
        return std::lexicographical_compare(s->begin(), s->end(), t.begin(), t.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
    }
    if (const auto* d = std::get_if<double>(&a)) return *d < std::get<double>(b);
    if (const auto* l = std::get_if<bool>(&a)) return !*l && std::get<bool>(b);
    const Date& x = std::get<Date>(a);
    const Date& y = std::get<Date>(b);
    return std::tie(x.year, x.month, x.day) < std::tie(y.year, y.month, y.day);
}

// Loose equality: a text equals another that it begins with; other kinds compare exactly.
bool equal(const Value& a, const Value& b)
{
    if (a.index() != b.index()) return false;
    if (const auto* s = std::get_if<std::string>(&a)) return s->starts_with(std::get<std::string>(b));
    return a == b;
}

struct Before {
    std::size_t k1, k2;  // 0-based columns; k2 == npos without a second key
    bool operator()(const std::vector<Value>& r, const std::vector<Value>& s) const
    {
        if (k2 != std::string::npos && equal(r[k1], s[k1])) return less(r[k2], s[k2]);
        return less(r[k1], s[k1]);
    }
};

bool hasColumns(const ValueRows& rows, int c1, int c2)
{
    if (c1 < 1 || c2 < 0) return false;
    const std::size_t need = static_cast<std::size_t>(c1 > c2 ? c1 : c2);
    for (const auto& row : rows)
        if (row.size() < need) return false;
    return true;
}

} // namespace

ValueRows& ASORTA(ValueRows& rows, int c1, int c2)
{
    if (rows.size() < 2 || !hasColumns(rows, c1, c2)) return rows;
    const Before before{static_cast<std::size_t>(c1 - 1), c2 > 0 ? static_cast<std::size_t>(c2 - 1) : std::string::npos};
    // Bottom-up merge: a right-hand row moves ahead only when it is strictly before, which keeps ties stable.
    ValueRows buffer(rows.size());
    for (std::size_t width = 1; width < rows.size(); width *= 2) {
        for (std::size_t lo = 0; lo < rows.size(); lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, rows.size());
            const std::size_t hi = std::min(lo + 2 * width, rows.size());
            std::size_t i = lo, j = mid, out = lo;
            while (i < mid && j < hi) buffer[out++] = std::move(before(rows[j], rows[i]) ? rows[j++] : rows[i++]);
            while (i < mid) buffer[out++] = std::move(rows[i++]);
            while (j < hi) buffer[out++] = std::move(rows[j++]);
        }
        rows.swap(buffer);
    }
    return rows;
}

} // namespace tsr
