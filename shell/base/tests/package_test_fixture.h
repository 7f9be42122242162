// Fixture folders and small exercise packages for the package tests.
#pragma once

#include "platform/cp1251.h"
#include "platform/table_store.h"
#include "shell/base/exercise_tables.h"
#include "shell/base/packages.h"
#include "shell/base/settings.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace tsr::testing_fixture {

namespace fs = std::filesystem;

inline std::string w(const char* utf8) { return utf8ToCp1251(utf8); }

/// A start folder with EXERCISE, a scratch folder and a work folder for making packages; the settings point at it.
struct Folders {
    fs::path root;
    std::string exerc, tmp, work, start;

    explicit Folders(const std::string& tag)
    {
        root = fs::temp_directory_path() / ("tsr-" + tag + "-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "start" / "EXERCISE");
        fs::create_directories(root / "temp" / "rdr");
        fs::create_directories(root / "work");
        createSettings(makeSettings((root / "start").string(), (root / "temp").string()));
        start = (root / "start").string();
        exerc = settings().PATHEXERC;
        tmp = settings().PATHTMP;
        work = (root / "work").string() + "/";
    }
    ~Folders()
    {
        closeAll();
        deleteTableFile(kExesPath);
        deleteTableFile(kExescelPath);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

inline ExerciseRow exercise(const std::string& id, const char* titleUtf8, double course = 0, double speed = 12)
{
    ExerciseRow r;
    r.id = id;
    r.title = w(titleUtf8);
    r.course = course;
    r.speed = speed;
    r.bearing[0] = 45;
    r.distance[0] = 8;
    return r;
}

/// Description "display%base%" (UTF-8 display name).
inline std::string description(const char* displayUtf8, const std::string& base)
{
    return w(displayUtf8) + "%" + base + "%";
}

/// A package at path whose members are named after memberBase; two exercises, one order each.
inline bool makePackage(const std::string& path, const std::string& desc, const std::string& memberBase,
                        const std::string& work, const std::vector<ExerciseRow>& rows = {})
{
    std::vector<ExerciseRow> ex = rows;
    if (ex.empty()) ex = {exercise("E1", "Встречный курс", 0, 12), exercise("E2", "Обгон", 90, 15)};
    std::vector<ScheduleRow> sc;
    for (const ExerciseRow& r : ex) sc.push_back({r.id, "00:00:00", 1, 180, 10});
    return writePackage(path, desc, memberBase, ex, sc, work);
}

/// Appends a catalogue record to an open catalogue PCG, as the installer would.
inline void addEntry(const std::string& displayName, const std::string& comment)
{
    Table* pcg = table(kCatalogueAlias);
    pcg->appendBlank();
    pcg->set("NAME_PCG", displayName);
    pcg->set("USR_", comment);
}

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace tsr::testing_fixture
