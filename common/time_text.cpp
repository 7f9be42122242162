// TIME2SEC and its inverse.
#include "common/time_text.h"

#include <cctype>
#include <cstdio>

namespace tsr {
namespace {

// The whole number a piece begins with, after leading blanks and an optional sign; 0 when none.
long long leadingNumber(std::string_view piece)
{
    std::size_t i = 0;
    while (i < piece.size() && piece[i] == ' ') ++i;
    bool negative = false;
    if (i < piece.size() && (piece[i] == '-' || piece[i] == '+')) negative = piece[i++] == '-';
    long long n = 0;
    for (; i < piece.size() && std::isdigit(static_cast<unsigned char>(piece[i])); ++i) n = n * 10 + (piece[i] - '0');
    return negative ? -n : n;
}

// Up to `count` characters from `from`; empty past the end.
std::string_view piece(std::string_view text, std::size_t from, std::size_t count)
{
    return from < text.size() ? text.substr(from, count) : std::string_view();
}

} // namespace

long long TIME2SEC(std::string_view text)
{
    const std::string_view last = text.size() > 2 ? text.substr(text.size() - 2) : text;
    return leadingNumber(piece(text, 0, 2)) * 3600 + leadingNumber(piece(text, 3, 2)) * 60 + leadingNumber(last);
}

std::string secondsToTimeText(long long seconds)
{
    const bool negative = seconds < 0;
    const unsigned long long s = negative ? 0ULL - static_cast<unsigned long long>(seconds) : seconds;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%02llu:%02llu:%02llu", negative ? "-" : "", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

} // namespace tsr
