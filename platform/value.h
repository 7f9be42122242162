// One field value of a table record, and the date it may hold.
#pragma once

#include <string>
#include <variant>

namespace tsr {

/// A calendar date; year 0 is the blank date of an empty field.
struct Date {
    int year = 0;   ///< four-digit year, 0 when blank
    int month = 0;  ///< 1..12
    int day = 0;    ///< 1..31
    bool blank() const { return year == 0; }
    friend bool operator==(const Date&, const Date&) = default;
};

/// Text (Windows-1251 bytes), number, logical or date.
using Value = std::variant<std::string, double, bool, Date>;

} // namespace tsr
