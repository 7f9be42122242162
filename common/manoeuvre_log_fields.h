// The record of a manoeuvre log: the one format that passes between the radar (which writes it) and the analysis.
#pragma once

#include "platform/table_store.h"

#include <vector>

namespace tsr {

/// The 45 fields: TIME_ (C 8), CURS_SH (N 5.1), V_SH (N 4.1), five target blocks CURS_n N 5.1, V_n N 4.1,
/// PEL_n N 5.1, DIST_n N 4.1, OCURS_n N 5.1, OV_n N 4.1, ROW_n N 4, COL_n N 4, then ROW_0 and COL_0 (N 4).
/// Header length 1474, record length 201.
const std::vector<FieldDef>& manoeuvreLogFields();

} // namespace tsr
