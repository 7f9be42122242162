// Stable sort of a list of rows by one key column, ties by a second.
#pragma once

#include "platform/value.h"

#include <vector>

namespace tsr {

using ValueRows = std::vector<std::vector<Value>>;

/// Sorts `rows` in place by column c1 (1-based), rows with equal keys by column c2 (0: none), keeping
/// the input order of rows that neither key tells apart; returns the same list. Numbers compare by
/// value, logicals false before true, dates by day, texts byte by byte (Windows-1251 order); two key
/// texts count as equal when the left one begins with the right one. Values of different kinds order by
/// kind (text, number, logical, date). When a key column is missing from some row (or c1 < 1) the
/// list is left as it is.
ValueRows& ASORTA(ValueRows& rows, int c1, int c2 = 0);

} // namespace tsr
