// Copying the current record of an open table to a list of values and back.
#pragma once

#include "platform/value.h"

#include <string>
#include <vector>

namespace tsr {

/// The current record of the table open under alias, one value per field in
/// field order (texts with their trailing blanks to the field width, numbers,
/// dates, logicals; blank values at eof). Empty, with lastError() set, when no
/// table is open under alias.
std::vector<Value> REC2ARRAY(const std::string& alias);

/// Writes values[i] into field i + 1 of the current record of the table open
/// under alias, for every element; later fields keep their contents.
/// Returns false and writes nothing, with lastError() set, when no table is
/// open under alias, the table stands at eof, the list is longer than the
/// field list, or a value is of the wrong kind or does not fit its field.
bool ARRAY2REC(const std::string& alias, const std::vector<Value>& values);

} // namespace tsr
