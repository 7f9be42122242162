// The manoeuvre log's field list.
#include "common/manoeuvre_log_fields.h"

#include <string>

namespace tsr {

const std::vector<FieldDef>& manoeuvreLogFields()
{
    static const std::vector<FieldDef> fields = [] {
        std::vector<FieldDef> f{{"TIME_", 'C', 8, 0}, {"CURS_SH", 'N', 5, 1}, {"V_SH", 'N', 4, 1}};
        for (int n = 1; n <= 5; ++n) {
            const std::string k = std::to_string(n);
            f.push_back({"CURS_" + k, 'N', 5, 1});
            f.push_back({"V_" + k, 'N', 4, 1});
            f.push_back({"PEL_" + k, 'N', 5, 1});
            f.push_back({"DIST_" + k, 'N', 4, 1});
            f.push_back({"OCURS_" + k, 'N', 5, 1});
            f.push_back({"OV_" + k, 'N', 4, 1});
            f.push_back({"ROW_" + k, 'N', 4, 0});
            f.push_back({"COL_" + k, 'N', 4, 0});
        }
        f.push_back({"ROW_0", 'N', 4, 0});
        f.push_back({"COL_0", 'N', 4, 0});
        return f;
    }();
    return fields;
}

} // namespace tsr
