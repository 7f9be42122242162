// The exercise tables and the catalogue as the table store holds them.
#include "shell/base/exercise_tables.h"

#include "platform/file_system.h"
#include "platform/table_store.h"


namespace tsr {

// Lays out the exercise tables and the catalogue, and opens and closes them under fixed aliases.
// The shared state is the table store: other code reaches an open table by its alias, not by a
// handle from here. createExerciseTables() must succeed before a package can be loaded and
// openCatalogue() before entries can be read; CLOSEEXES() ends both.
const std::vector<FieldDef>& exesFields()
{
    // A numeric width counts the decimal point: width 5 with 1 decimal holds up to 999.9, and
    // DIST_ with width 4 up to 99.9.
    static const std::vector<FieldDef> fields{
        {"ID_EXES", 'C', 10, 0}, {"EXES_", 'C', 50, 0},  {"CURS_SH", 'N', 5, 1}, {"V_SH", 'N', 2, 0},
        {"PEL_1", 'N', 5, 1},    {"DIST_1", 'N', 4, 1},  {"PEL_2", 'N', 5, 1},   {"DIST_2", 'N', 4, 1},
        {"PEL_3", 'N', 5, 1},    {"DIST_3", 'N', 4, 1},  {"PEL_4", 'N', 5, 1},   {"DIST_4", 'N', 4, 1},
        {"PEL_5", 'N', 5, 1},    {"DIST_5", 'N', 4, 1},  {"COMENT_", 'C', 200, 0},
    };
    return fields;
}

const std::vector<FieldDef>& exescelFields()
{
    static const std::vector<FieldDef> fields{
        {"ID_EXES", 'C', 10, 0}, {"TIME_", 'C', 8, 0}, {"N_C", 'N', 1, 0}, {"CURS_", 'N', 5, 1}, {"V_", 'N', 2, 0},
    };
    return fields;
}

const std::vector<FieldDef>& catalogueFields()
{
    static const std::vector<FieldDef> fields{
        {"NAME_PCG", 'C', kCatalogueNameWidth, 0},
        {"DATE_SET", 'D', 8, 0},
        {"USR_", 'C', kCatalogueCommentWidth, 0},
    };
    return fields;
}

bool createExerciseTables()
{
    return createTable(kExesPath, exesFields()) && useTable(kExesPath, kExesAlias, true) &&
           createTable(kExescelPath, exescelFields()) && useTable(kExescelPath, kExescelAlias, true);
}

CatalogueOpening openCatalogue(const std::string& exerciseFolder)
{
    // Joined without a separator, so exerciseFolder must end in one.
    const std::string path = exerciseFolder + kCatalogueName;
    // The program cannot work without a catalogue, so a missing one is made empty rather than refused.
    bool created = false;
    if (fileKind(path) == FileKind::None) {
        if (!createTable(path, catalogueFields())) return CatalogueOpening::Busy;
        created = true;
    }
    if (!useTable(path, kCatalogueAlias, true)) {
        // The cause is known only from this text, so the choice below depends on the store's exact
        // wording; a message with none of these phrases counts as Damaged.
        const std::string why = lastError();
        // Held by another opener, or not to be opened at all, it is unavailable; opened, it is no table.
        const bool unavailable = why.starts_with("cannot open") || why.find("in use") != std::string::npos ||
                                 why.find(" is open under ") != std::string::npos || why.find("cannot lock") != std::string::npos;
        return unavailable ? CatalogueOpening::Busy : CatalogueOpening::Damaged;
    }
    if (table(kCatalogueAlias)->cutShort()) {
        closeTable(kCatalogueAlias);
        return CatalogueOpening::Damaged;
    }
    // Drops the records that deleteCurrentPackage() only marked. Those behind them move up, so a
    // record number kept from an earlier opening may name another entry.
    table(kCatalogueAlias)->pack();
    return created ? CatalogueOpening::Created : CatalogueOpening::Opened;
}

void CLOSEEXES()
{
    closeTable(kCatalogueAlias);
    closeTable(kExesAlias);
    closeTable(kExescelAlias);
    deleteTableFile(kExesPath);
    deleteTableFile(kExescelPath);
}

bool exerciseTablesExist() { return table(kExesAlias) != nullptr; }

} // namespace tsr
