// Exercise packages over the merge container and the table store.
#include "shell/base/packages.h"

#include "common/merge_container.h"
#include "platform/file_system.h"
#include "platform/table_store.h"
#include "shell/base/exercise_tables.h"

#include <cstdlib>
#include <functional>

namespace tsr {
namespace {

// A comment larger than this is no package description; it is never read into memory.
constexpr std::uint64_t kMaxDescription = 65535;

bool isRegularFile(const std::string& path) { return fileSize(path).has_value(); }

// The comment of a container, refused when there is none or when it is larger than limit.
enum class CommentRead { Read, None, TooLong };
// The first entry of the container is taken as its comment. Its stated size is compared before the
// item is read, so an oversized one is never loaded; a size equal to limit passes. A failed read
// counts as None and leaves out untouched.
CommentRead readComment(const std::string& path, std::uint64_t limit, std::string& out)
{
    OpenedContainer c = openContainer(path);
    if (c.entries.empty()) return CommentRead::None;
    if (c.entries.front().size > limit) return CommentRead::TooLong;
    auto item = readContainerItem(c.file.get(), c.entries.front());
    if (!item) return CommentRead::None;
    out = std::move(*item);
    return CommentRead::Read;
}

// Counted on the directory text alone, before anything of the package is read or written.
bool holdsTooManyMembers(const std::string& path)
{
    const auto census = containerCensus(path);
    // Exactly kMaxPackageMembers passes, one more does not. A file that gives no census is not
    // refused here; both callers go on to readComment().
    return census && census->members > kMaxPackageMembers;
}

bool hasMember(const std::string& path, const std::string& name)
{
    OpenedContainer c = openContainer(path);
    for (const ContainerEntry& e : c.entries)
        if (e.name == name) return true;
    return false;
}

// Gives 0 for a field the table lacks. In installPackage() this becomes the size limit, so without
// USR_ every comment that is not empty is too long.
int fieldWidth(const Table& t, std::string_view name)
{
    const int i = t.fieldIndex(name);
    return i < 0 ? 0 : t.fields()[i].width;
}

std::string text(const Table& t, std::string_view field)
{
    const Value v = t.get(field);
    const auto* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
}

// Whether a member file reads as a table at all (header, fields, lengths).
bool readableTable(const std::string& path)
{
    if (!useTable(path, "PCGMEMBER", false)) return false;
    closeTable("PCGMEMBER");
    return true;
}

// Searches the visible records from the first and comes back to the record it started on.
template <class Pred> bool anyEntry(Table& pcg, Pred pred)
{
    // locate() moves the current record, so its number is saved first; callers rely on the
    // catalogue standing where the user left it.
    const std::uint32_t here = pcg.recNo();
    const bool found = pcg.locate(pred);
    pcg.go(here);
    return found;
}

} // namespace

std::string packageKey()
{
    const char* env = std::getenv(kPackageKeyVariable);
    if (env && std::string_view(env).size() == 3) {
        bool letters = true;
        for (const char* p = env; *p; ++p) letters = letters && *p >= 'a' && *p <= 'z';
        if (letters) return env;
    }
    return kDefaultPackageKey;
}

// The key index counts from the first byte of text, so a scrambled text can only be read back
// whole from its start. The result may hold any byte: "A" (0x41) under a key starting with "a"
// (0x61) becomes 0x20, a blank, which trimming would then remove.
std::string scramblePackageText(std::string_view text, std::string_view key)
{
    std::string out(text);
    // An empty key would make the remainder below a division by zero.
    if (key.empty()) return out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    return out;
}

std::string scramblePackageText(std::string_view text) { return scramblePackageText(text, packageKey()); }

// Runs of "%" count as one separator, so no token is ever empty: "Night%%nav1%" has token 1
// "Night", token 2 "nav1" and no token 3. An n below 1 matches nothing and gives the empty text.
std::string descriptionToken(std::string_view description, int n)
{
    int k = 0;
    std::size_t i = 0;
    while (i < description.size()) {
        while (i < description.size() && description[i] == '%') ++i;
        if (i == description.size()) break;
        const std::size_t end = description.find('%', i);
        const std::size_t stop = end == std::string_view::npos ? description.size() : end;
        if (++k == n) return std::string(description.substr(i, stop - i));
        i = stop;
    }
    return {};
}

PackageDescription parseDescription(std::string_view description)
{
    return {descriptionToken(description, 1), descriptionToken(description, 2)};
}

std::string trimText(std::string_view text)
{
    std::size_t b = 0;
    while (b < text.size() && (text[b] == ' ' || text[b] == '\t' || text[b] == '\r' || text[b] == '\n')) ++b;
    // Only blanks go at the end, where a character field is padded; a final tab or line feed may
    // be a scrambled byte and stays. The bound b makes an all-blank text come out empty.
    std::size_t e = text.size();
    while (e > b && text[e - 1] == ' ') --e;
    return std::string(text.substr(b, e - b));
}

// Trimming must come first, since the padding was never scrambled. If it takes a real leading
// byte, every later byte meets the wrong key letter and the description is garbled;
// installPackage() tests for this beforehand.
std::string catalogueDescription(std::string_view usr) { return scramblePackageText(trimText(usr)); }

// A prefix test, not equality: entry "nav12" accepts a package whose token is "nav1", but entry
// "nav1" refuses token "nav12".
bool packageCheck(std::string_view entryBaseName, std::string_view packageToken)
{
    return entryBaseName.substr(0, packageToken.size()) == packageToken;
}

// ---- The catalogue ----

std::vector<CatalogueEntry> catalogueEntries()
{
    std::vector<CatalogueEntry> out;
    Table* pcg = table(kCatalogueAlias);
    if (!pcg) return out;
    const std::uint32_t here = pcg->recNo();
    // Deleted entries never show, whatever the program-wide setting.
    pcg->scan([&](Table& t) {
        if (!t.deleted()) out.push_back({t.recNo(), text(t, "NAME_PCG")});
    });
    pcg->go(here);
    return out;
}

// deleteCurrentPackage() and the currentEntry functions act on the record chosen here. Does
// nothing while the catalogue is closed.
void positionCatalogue(std::uint32_t recno)
{
    if (Table* pcg = table(kCatalogueAlias)) pcg->go(recno);
}

std::string currentEntryName()
{
    Table* pcg = table(kCatalogueAlias);
    return pcg && !pcg->eof() ? text(*pcg, "NAME_PCG") : std::string();
}

std::string currentEntryBaseName()
{
    Table* pcg = table(kCatalogueAlias);
    if (!pcg || pcg->eof()) return {};
    return parseDescription(catalogueDescription(text(*pcg, "USR_"))).baseName;
}

// ---- Opening ----

PackageOpening openPackage(const std::string& entryBaseName, const std::string& exerciseFolder,
                           const std::string& scratchFolder)
{
    if (entryBaseName.empty()) return PackageOpening::Missing;
    // The name comes from catalogue text and goes into paths in both folders, so it is checked
    // before any path is built.
    if (!isSafeMemberName(entryBaseName)) return PackageOpening::Mismatch;
    const std::string path = exerciseFolder + entryBaseName + ".pcg";
    if (!isRegularFile(path)) return PackageOpening::Missing;
    if (holdsTooManyMembers(path)) return PackageOpening::TooManyMembers;
    std::string comment;
    if (readComment(path, kMaxDescription, comment) != CommentRead::Read) return PackageOpening::NotAPackage;
    // The comment is unscrambled as read from the file, without the trimming that a catalogue
    // entry needs.
    if (!packageCheck(entryBaseName, descriptionToken(scramblePackageText(comment), 2)))
        return PackageOpening::Mismatch;

    const std::string erc = scratchFolder + entryBaseName + ".erc";
    const std::string cel = scratchFolder + entryBaseName + ".cel";
    // Files left from an earlier opening must not stand in for members this package lacks.
    removeFile(erc);
    removeFile(cel);
    // Success is judged by the tables that arrive in the scratch folder. They are looked for under
    // the entry's name, so "nav12" with members "nav1.erc" and "nav1.cel" passes packageCheck()
    // but ends as Damaged.
    EXTRFILE(path, std::nullopt, true, scratchFolder);
    PackageOpening result = PackageOpening::Damaged;
    Table* exes = table(kExesAlias);
    Table* exescel = table(kExescelAlias);
    // Both files are tried before either table is emptied, so an unreadable member leaves the
    // exercises loaded earlier in place.
    if (exes && exescel && readableTable(erc) && readableTable(cel)) {
        exes->zap();
        exescel->zap();
        if (exes->appendFrom(erc) && exescel->appendFrom(cel)) {
            result = PackageOpening::Opened;
        } else {
            exes->zap();  // half a package is no package
            exescel->zap();
        }
        exes->goTop();
        exescel->goTop();
    }
    removeFile(erc);
    removeFile(cel);
    return result;
}

std::vector<std::string> exerciseListEntries()
{
    std::vector<std::string> out;
    Table* exes = table(kExesAlias);
    if (!exes) return out;
    // Goes by record number, so the line at index i belongs to record i + 1 and a list selection
    // can be turned into a record.
    for (std::uint32_t n = 1; n <= exes->recCount(); ++n) {
        exes->go(n);
        out.push_back(" " + text(*exes, "EXES_"));
    }
    exes->goTop();
    return out;
}

// ---- Installing and deleting ----

InstallOutcome installPackage(const std::string& path, const std::string& exerciseFolder)
{
    if (path.empty() || !isRegularFile(path)) return {InstallResult::NoFile};
    Table* pcg = table(kCatalogueAlias);
    if (!pcg) return {InstallResult::CatalogueFailed};
    if (holdsTooManyMembers(path)) return {InstallResult::TooManyMembers};
    std::string comment;
    // The comment is stored unchanged in USR_, so that field's width is the limit: with a width of
    // 254, a comment of 255 bytes is refused.
    switch (readComment(path, static_cast<std::uint64_t>(fieldWidth(*pcg, "USR_")), comment)) {
    case CommentRead::None: return {InstallResult::NotAPackage};
    case CommentRead::TooLong: return {InstallResult::CommentTooLong};
    case CommentRead::Read: break;
    }
    const PackageDescription d = parseDescription(scramblePackageText(comment));
    if (d.displayName.empty() || d.baseName.empty()) return {InstallResult::NotAPackage};
    if (!isSafeMemberName(d.baseName)) return {InstallResult::UnsafeName};
    if (!hasMember(path, d.baseName + ".erc") || !hasMember(path, d.baseName + ".cel"))
        return {InstallResult::NotAPackage};
    // Reads the comment the way the catalogue entry will be read later. The base name is what is
    // compared, because it leads from the entry to its file.
    if (parseDescription(catalogueDescription(comment)).baseName != d.baseName)
        return {InstallResult::CommentUnstable};
    if (anyEntry(*pcg, [&](Table& t) { return trimText(text(t, "NAME_PCG")) == d.displayName; }))
        return {InstallResult::Duplicate};
    // Two entries with one base name would share one file: installing the second would overwrite
    // the first, and deleting either would remove the package of both.
    if (anyEntry(*pcg, [&](Table& t) {
            return parseDescription(catalogueDescription(text(t, "USR_"))).baseName == d.baseName;
        }))
        return {InstallResult::BaseNameTaken};

    const std::string target = exerciseFolder + d.baseName + ".pcg";
    // The chosen file may already be the one in the exercise folder. The removal below is reached
    // only when the two differ, so it cannot delete the user's source.
    if (!sameFile(path, target) && !copyFile(path, target)) {
        removeFile(target);
        return {InstallResult::CopyFailed};
    }
    // The record is written after the copy, so a failed copy leaves no entry without a file.
    // appendBlank() moves to the new record, hence the saved number.
    const std::uint32_t here = pcg->recNo();
    if (!pcg->appendBlank()) {
        pcg->go(here);
        return {InstallResult::CatalogueFailed};
    }
    if (!pcg->set("NAME_PCG", d.displayName) || !pcg->set("DATE_SET", today()) || !pcg->set("USR_", comment)) {
        pcg->deleteRecord();  // an entry without its description would open nothing
        pcg->go(here);
        return {InstallResult::CatalogueFailed};
    }
    return {InstallResult::Installed, pcg->recNo()};
}

bool deleteCurrentPackage(const std::string& exerciseFolder)
{
    Table* pcg = table(kCatalogueAlias);
    if (!pcg || pcg->eof()) return false;
    // Read while the record is still current and unmarked. The record is marked even when the base
    // name is unusable and no file is removed, so a garbled entry can still be cleared.
    const std::string base = currentEntryBaseName();
    if (isSafeMemberName(base)) removeFile(exerciseFolder + base + ".pcg");
    return pcg->deleteRecord();
}

// ---- Making packages ----

namespace {

// Stops at the first row that fails. The table is closed on either result, so that a file is
// finished before MERGEFILE() reads it; no rows give a valid empty table.
bool fillTable(const std::string& path, const std::vector<FieldDef>& fields, std::size_t count,
               const std::function<bool(Table&, std::size_t)>& write)
{
    if (!createTable(path, fields) || !useTable(path, "PCGWRITE", true)) return false;
    Table* t = table("PCGWRITE");
    bool good = true;
    for (std::size_t i = 0; good && i < count; ++i) good = t->appendBlank() && write(*t, i);
    closeTable("PCGWRITE");
    return good;
}

} // namespace

bool writeExerciseTable(const std::string& path, const std::vector<ExerciseRow>& rows)
{
    return fillTable(path, exesFields(), rows.size(), [&](Table& t, std::size_t i) {
        const ExerciseRow& r = rows[i];
        bool good = t.set("ID_EXES", r.id) && t.set("EXES_", r.title) && t.set("CURS_SH", r.course) &&
                    t.set("V_SH", r.speed) && t.set("COMENT_", r.comment);
        for (int n = 0; good && n < 5; ++n)
            good = t.set("PEL_" + std::to_string(n + 1), r.bearing[n]) &&
                   t.set("DIST_" + std::to_string(n + 1), r.distance[n]);
        return good;
    });
}

bool writeScheduleTable(const std::string& path, const std::vector<ScheduleRow>& rows)
{
    return fillTable(path, exescelFields(), rows.size(), [&](Table& t, std::size_t i) {
        const ScheduleRow& r = rows[i];
        // N_C is one digit wide, so a target of 10 does not fit and fails the whole table.
        return t.set("ID_EXES", r.id) && t.set("TIME_", r.time) && t.set("N_C", static_cast<double>(r.target)) &&
               t.set("CURS_", r.course) && t.set("V_", r.speed);
    });
}

// Token 2 of description must equal baseName, which is not compared here: with "Night%nav1" and
// baseName "nav2", installPackage() looks for "nav1.erc" and answers NotAPackage.
bool writePackage(const std::string& path, const std::string& description, const std::string& baseName,
                  const std::vector<ExerciseRow>& exercises, const std::vector<ScheduleRow>& schedule,
                  const std::string& workFolder)
{
    const std::string erc = workFolder + baseName + ".erc";
    const std::string cel = workFolder + baseName + ".cel";
    // Each step runs only if the one before succeeded, so the merge never sees a half-written
    // table. Both work files are removed on either outcome.
    const bool good = writeExerciseTable(erc, exercises) && writeScheduleTable(cel, schedule) &&
                      MERGEFILE(path, {erc, cel}, true, scramblePackageText(description));
    removeFile(erc);
    removeFile(cel);
    return good;
}

} // namespace tsr
