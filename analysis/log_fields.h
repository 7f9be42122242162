// The 45 fields of a manoeuvre log record, as the analysis expects them.
#pragma once

#include "platform/dbf_format.h"

#include <vector>

namespace tsr {

/// TIME_ (C 8), CURS_SH (N 5.1), V_SH (N 4.1), five target blocks CURS_n N 5.1, V_n N 4.1, PEL_n N 5.1,
/// DIST_n N 4.1, OCURS_n N 5.1, OV_n N 4.1, ROW_n N 4, COL_n N 4, then ROW_0 and COL_0 (N 4).
const std::vector<FieldDef>& expectedLogFields();

} // namespace tsr
