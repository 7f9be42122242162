// LOCKTABLE and IDONLAST over the table store.
#include "common/aux_tables.h"

#include "platform/cp1251.h"
#include "platform/table_store.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <thread>

namespace tsr {
namespace {

std::function<void(const std::string&)>& refusalNotice()
{
    static std::function<void(const std::string&)> notice;
    return notice;
}

// One try: every alias in order; the first refusal drops all locks.
bool lockAll(const std::vector<std::string>& aliases)
{
    for (const std::string& alias : aliases) {
        Table* t = table(alias);
        if (!t || !t->lock()) {
            unlockAll();
            return false;
        }
    }
    return true;
}

// The number a field's text starts with, as a dBase VAL() reads it: blanks, a sign, digits.
long double leadingNumber(const Value& v)
{
    if (const double* d = std::get_if<double>(&v)) return std::trunc(*d);
    const std::string* s = std::get_if<std::string>(&v);
    if (!s) return 0;
    std::size_t i = 0;
    while (i < s->size() && (*s)[i] == ' ') ++i;
    bool negative = false;
    if (i < s->size() && ((*s)[i] == '-' || (*s)[i] == '+')) negative = (*s)[i++] == '-';
    long double n = 0;
    for (; i < s->size() && std::isdigit(static_cast<unsigned char>((*s)[i])); ++i) n = n * 10 + ((*s)[i] - '0');
    return negative ? -n : n;
}

// Leading zeros to the width (after a minus sign); asterisks when the digits do not fit.
std::string zeroPadded(long double n, int width)
{
    if (width <= 0) return {};
    const bool negative = n < 0;
    std::string digits;
    for (long double m = std::fabs(n); m >= 1 && digits.size() <= static_cast<std::size_t>(width);
         m = std::floor(m / 10))
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(std::fmod(m, 10))));
    if (digits.empty()) digits = "0";
    const std::size_t room = static_cast<std::size_t>(width) - (negative ? 1 : 0);
    if (digits.size() > room || (negative && width < 2)) return std::string(static_cast<std::size_t>(width), '*');
    return (negative ? "-" : "") + std::string(room - digits.size(), '0') + digits;
}

} // namespace

void setLockRefusalNotice(std::function<void(const std::string&)> notice) { refusalNotice() = std::move(notice); }

std::string lockRefusalMessage()
{
    return utf8ToCp1251("Операция заблокирована другим пользователем. Повторите!");
}

bool LOCKTABLE(const std::vector<std::string>& aliases, int tries, const LockRetry& how)
{
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (lockAll(aliases)) return true;
        if (how.pause) how.pause(100);
        else std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    setLastError(lockRefusalMessage());
    const auto& notice = how.refused ? how.refused : refusalNotice();
    if (notice) notice(lockRefusalMessage());
    return false;
}

bool LOCKTABLE(const std::vector<std::string>& aliases, int tries) { return LOCKTABLE(aliases, tries, LockRetry{}); }

std::optional<std::string> IDONLAST(const std::string& alias, int width)
{
    Table* t = table(alias);
    if (!t) return std::nullopt;
    if (t->fieldIndex("ID_") < 0) {
        setLastError("no field ID_ in " + alias);
        return std::nullopt;
    }
    // Deleted records keep their identifiers until the table is packed, so the last one counts too.
    const bool hidden = hideDeleted();
    setHideDeleted(false);
    long double last = 0;
    if (t->recCount() > 0 && t->go(t->recCount())) last = leadingNumber(t->get("ID_"));
    setHideDeleted(hidden);
    return zeroPadded(last + 1, width);
}

} // namespace tsr
