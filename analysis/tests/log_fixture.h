// Small manoeuvre logs for the tests, written through the table store as the radar writes them.
#pragma once

#include "common/manoeuvre_log_fields.h"
#include "analysis/log_reader.h"
#include "platform/table_store.h"
#include "platform/testing/test_files.h"

#include <array>
#include <string>
#include <vector>

namespace tsr::testing_logs {

/// One record: time, own course and speed, and the five targets' values.
struct Row {
    std::string time;
    double ownCourse = 0;
    double ownSpeed = 0;
    std::array<TargetValues, kLogTargets> targets{};
};

/// A target at bearing/distance with course/speed (relative motion and screen point left 0).
inline TargetValues target(double course, double speed, double bearing, double distance)
{
    return {course, speed, bearing, distance, 0, 0, 0, 0};
}

/// Writes a log of these rows at path, then the trailer bytes after the end byte (as "#" + title).
inline bool writeLog(const std::string& path, const std::vector<Row>& rows, const std::string& trailer)
{
    if (!createTable(path, manoeuvreLogFields())) return false;
    if (!useTable(path, "FIXLOG", true)) return false;
    Table* t = table("FIXLOG");
    for (const Row& r : rows) {
        t->appendBlank();
        t->set(0, Value{r.time});
        t->set(1, Value{r.ownCourse});
        t->set(2, Value{r.ownSpeed});
        for (int k = 1; k <= kLogTargets; ++k) {
            const TargetValues& v = r.targets[static_cast<std::size_t>(k - 1)];
            const int b = ManoeuvreSample::targetBase(k) - 1;  // 0-based field index
            const double values[] = {v.course, v.speed, v.bearing, v.distance, v.relCourse, v.relSpeed, v.row, v.col};
            for (int j = 0; j < 8; ++j)
                if (!t->set(b + j, Value{values[j]})) return false;
        }
    }
    closeTable("FIXLOG");
    std::string bytes = testing_files::readAll(path);
    testing_files::writeAll(path, bytes + trailer);
    return true;
}

} // namespace tsr::testing_logs
