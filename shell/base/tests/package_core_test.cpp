// Package descriptions, the catalogue, opening, installing and deleting packages, without windows.
#include "shell/base/tests/package_test_fixture.h"

#include "common/merge_container.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace tsr {
namespace {

using namespace testing_fixture;

// Checks the package code from text functions up to whole files. A package is a container whose
// comment is the scrambled description "display name%base name%" and whose members are the tables
// base.erc and base.cel. Plain tests cover the text rules; the fixtures build on one another,
// Catalogue giving folders, Opening the in-memory tables that openPackage fills, and Installing an
// open, empty catalogue that installPackage writes to. Tables are reached by alias and are
// program-wide, so this order of set-up matters.
TEST(PackageKey, ScramblingTwiceGivesTheTextBack)
{
    const std::string text = w("Расхождение%NAV1%");
    const std::string once = scramblePackageText(text, "abc");
    EXPECT_EQ(once.size(), text.size());
    EXPECT_NE(once, text);
    EXPECT_EQ(scramblePackageText(once, "abc"), text);
    EXPECT_EQ(scramblePackageText("", "abc"), "");
    // The key is repeated along the text and combined by exclusive or, so a text equal to the
    // repeated key gives six zero bytes. This is also why scrambling twice restores the text, and
    // why a scrambled text may hold bytes that are not printable.
    EXPECT_EQ(scramblePackageText("abcabc", "abc"), std::string(6, '\0'));
}

TEST(PackageKey, EnvironmentReplacesTheBuiltInKeyOnlyWithThreeLowercaseLetters)
{
    unsetenv(kPackageKeyVariable);
    EXPECT_EQ(packageKey(), kDefaultPackageKey);
    // Wrong length, capitals and a digit all fall back to the built-in key instead of being partly
    // used.
    for (const char* bad : {"", "ab", "abcd", "ABC", "a1c"}) {
        setenv(kPackageKeyVariable, bad, 1);
        EXPECT_EQ(packageKey(), kDefaultPackageKey) << bad;
    }
    setenv(kPackageKeyVariable, "qrs", 1);
    EXPECT_EQ(packageKey(), "qrs");
    // Without a key argument the function takes the one packageKey() gives at that moment.
    EXPECT_EQ(scramblePackageText("A"), scramblePackageText("A", "qrs"));
    // The environment belongs to the whole process. Plain tests such as CatalogueDescription have
    // no fixture to reset it and count on the built-in key.
    unsetenv(kPackageKeyVariable);
}

// A run of "%" acts as one separator, and separators at either end add nothing.
// "%%Name%%%NAV1%%%rest%" therefore has the three tokens Name, NAV1 and rest; the first two are
// used and the remainder is ignored.
TEST(PackageDescription, EmptyTokensDoNotCount)
{
    struct Case { const char* text; const char* one; const char* two; };
    const Case cases[] = {
        {"Name%NAV1", "Name", "NAV1"},
        {"%Name%%NAV1%", "Name", "NAV1"},
        {"%%Name%%%NAV1%%%rest%", "Name", "NAV1"},
        {"Name%NAV1%third%fourth", "Name", "NAV1"},
        {"Name", "Name", ""},
        {"Name%", "Name", ""},
        {"%%%", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const PackageDescription d = parseDescription(c.text);
        EXPECT_EQ(d.displayName, c.one) << c.text;
        EXPECT_EQ(d.baseName, c.two) << c.text;
    }
    // Tokens count from 1, and a number past the last one gives an empty text, not an error.
    EXPECT_EQ(descriptionToken("a%b%c", 3), "c");
    EXPECT_EQ(descriptionToken("a%b%c", 4), "");
}

// The direction matters: the catalogue entry has to begin with the package's token. Entry NAV12
// passes for token NAV1, entry NAV1 fails for NAV12, and an empty token passes for any entry.
TEST(PackageCheck, IsAPrefixTestWithLetterCase)
{
    struct Case { const char* entry; const char* token; bool pass; };
    const Case cases[] = {
        {"NAV12", "NAV1", true}, {"NAV1", "NAV1", true},  {"NAV1", "NAV12", false}, {"nav1", "NAV1", false},
        {"NAV1", "nav1", false}, {"NAV2", "NAV1", false}, {"X", "", true},          {"", "", true},
        {"", "A", false},
    };
    for (const Case& c : cases) EXPECT_EQ(packageCheck(c.entry, c.token), c.pass) << c.entry << " / " << c.token;
}

TEST(CatalogueDescription, TrimsBeforeUnscrambling)
{
    const std::string desc = "Lesson%NAV1%";
    // The 30 blanks imitate the filling of a fixed-width catalogue field. They must go before
    // unscrambling, or they would be turned into extra characters behind the description.
    EXPECT_EQ(catalogueDescription(scramblePackageText(desc) + std::string(30, ' ')), desc);
    EXPECT_EQ(catalogueDescription(" \t\r\n" + scramblePackageText(desc)), desc);
    // A scrambled form that begins with a blank loses it: "N" ^ "n" is a blank under the built-in key.
    ASSERT_EQ(std::string(kDefaultPackageKey).substr(0, 1), "n");
    const std::string lead = "Navigation%NAV1%";
    ASSERT_EQ(scramblePackageText(lead)[0], ' ');
    // With the first byte trimmed away, the remaining bytes also meet the wrong letters of the
    // key, so more than one character is lost. Installing refuses such descriptions for this
    // reason.
    EXPECT_NE(catalogueDescription(scramblePackageText(lead)), lead);
    // The two ends are treated differently: blanks, tabs and line ends go at the front, but at the
    // back only blanks do. Trimming stops at the tab, which stays.
    EXPECT_EQ(trimText(" \t\r\n AB C \t "), "AB C \t");
}

TEST(BaseName, UnsafeNamesAreRefused)
{
    for (const char* good : {"NAV1", "nav-1_2", "Урок.1", "a b"})
        EXPECT_TRUE(isSafeMemberName(w(good))) << good;
    // The base name becomes part of a file path, so separators, colons and control characters are
    // refused. Two dots in a row are refused even inside a name, as in "x..y", while the single
    // dot of "Урок.1" passes.
    for (const char* bad : {"", "../x", "..", "a/b", "a\\b", "C:", "C:x", "a\x01", "a\tb", "x..y", "\x7f"})
        EXPECT_FALSE(isSafeMemberName(bad)) << bad;
}

// Base of the fixtures below. It opens nothing itself, so that a test can prepare the catalogue
// file first.
class Catalogue : public ::testing::Test {
protected:
    Folders f{"pcgcore"};
    void SetUp() override
    {
        setHideDeleted(true);
        unsetenv(kPackageKeyVariable);
    }
    std::string pcg() const { return f.exerc + "pcg.set"; }
};

TEST_F(Catalogue, MissingCatalogueIsCreatedEmptyWithItsThreeFields)
{
    EXPECT_EQ(openCatalogue(f.exerc), CatalogueOpening::Created);
    Table* t = table(kCatalogueAlias);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->exclusive());
    EXPECT_EQ(t->recCount(), 0u);
    EXPECT_EQ(t->fields(), catalogueFields());
    EXPECT_EQ(t->fields()[2].width, kCatalogueCommentWidth);
    // The file has to be closed before the second opening, which then finds it and answers Opened
    // instead of Created.
    closeAll();
    EXPECT_EQ(openCatalogue(f.exerc), CatalogueOpening::Opened);
}

TEST_F(Catalogue, OpeningPacksDeletedRecords)
{
    ASSERT_EQ(openCatalogue(f.exerc), CatalogueOpening::Created);
    addEntry("A", "a");
    addEntry("B", "b");
    addEntry("C", "c");
    table(kCatalogueAlias)->go(1);
    // This only marks the record; it stays in the file until the catalogue is next opened.
    table(kCatalogueAlias)->deleteRecord();
    closeAll();
    ASSERT_EQ(openCatalogue(f.exerc), CatalogueOpening::Opened);
    EXPECT_EQ(table(kCatalogueAlias)->recCount(), 2u);
    const auto entries = catalogueEntries();
    ASSERT_EQ(entries.size(), 2u);
    // B was record 2 and is record 1 after packing. Record numbers therefore hold only while the
    // catalogue stays open.
    EXPECT_EQ(entries[0].recno, 1u);
    EXPECT_EQ(trimText(entries[0].name), "B");
    EXPECT_EQ(trimText(entries[1].name), "C");
}

TEST_F(Catalogue, ACatalogueHeldElsewhereIsBusyOneThatIsNoWholeTableIsDamagedAndLeftAlone)
{
    ASSERT_TRUE(createTable(pcg(), catalogueFields()));
    // A shared opening under another alias is enough to prevent the exclusive one.
    ASSERT_TRUE(useTable(pcg(), "OTHER", false));
    EXPECT_EQ(openCatalogue(f.exerc), CatalogueOpening::Busy);
    EXPECT_EQ(table(kCatalogueAlias), nullptr);
    closeAll();
    writeFile(pcg(), "not a table");
    EXPECT_EQ(openCatalogue(f.exerc), CatalogueOpening::Damaged);
    EXPECT_EQ(table(kCatalogueAlias), nullptr);
    // Cut short inside its records: what is left is not packed away.
    ASSERT_TRUE(createTable(pcg(), catalogueFields()));
    ASSERT_TRUE(useTable(pcg(), "FILL", true));
    for (const char* name : {"first", "second"}) {
        table("FILL")->appendBlank();
        table("FILL")->set("NAME_PCG", std::string(name));
    }
    closeAll();
    const std::string whole = *readWholeFile(pcg());
    // The header still promises two records, but the last one now lacks its final ten bytes.
    const std::string cut = whole.substr(0, whole.size() - 10);
    writeFile(pcg(), cut);
    EXPECT_EQ(openCatalogue(f.exerc), CatalogueOpening::Damaged);
    EXPECT_EQ(table(kCatalogueAlias), nullptr);
    // The bytes must be unchanged: the damage has to be noticed before packing, which rewrites the
    // file and would lose what could still be rescued.
    EXPECT_EQ(readWholeFile(pcg()), cut);
}

TEST_F(Catalogue, CloseexesDeletesTheInMemoryTables)
{
    ASSERT_TRUE(createExerciseTables());
    ASSERT_EQ(openCatalogue(f.exerc), CatalogueOpening::Created);
    EXPECT_TRUE(exerciseTablesExist());
    EXPECT_EQ(table(kExesAlias)->fields(), exesFields());
    CLOSEEXES();
    EXPECT_FALSE(exerciseTablesExist());
    EXPECT_EQ(table(kCatalogueAlias), nullptr);
    // After CLOSEEXES the paths no longer lead to a table, so both openings fail; closing the
    // aliases alone would not give this result.
    EXPECT_FALSE(useTable(kExesPath, "X", false));
    EXPECT_FALSE(useTable(kExescelPath, "X", false));
}

TEST(ExerciseTables, FieldsAreTheContractWithTheRadar)
{
    // The fields are written out in full and not taken from the code under test, so a changed
    // name, width or order shows up here.
    const std::vector<FieldDef> exes{
        {"ID_EXES", 'C', 10, 0}, {"EXES_", 'C', 50, 0},  {"CURS_SH", 'N', 5, 1}, {"V_SH", 'N', 2, 0},
        {"PEL_1", 'N', 5, 1},    {"DIST_1", 'N', 4, 1},  {"PEL_2", 'N', 5, 1},   {"DIST_2", 'N', 4, 1},
        {"PEL_3", 'N', 5, 1},    {"DIST_3", 'N', 4, 1},  {"PEL_4", 'N', 5, 1},   {"DIST_4", 'N', 4, 1},
        {"PEL_5", 'N', 5, 1},    {"DIST_5", 'N', 4, 1},  {"COMENT_", 'C', 200, 0}};
    const std::vector<FieldDef> cel{
        {"ID_EXES", 'C', 10, 0}, {"TIME_", 'C', 8, 0}, {"N_C", 'N', 1, 0}, {"CURS_", 'N', 5, 1}, {"V_", 'N', 2, 0}};
    EXPECT_EQ(exesFields(), exes);
    EXPECT_EQ(exescelFields(), cel);
}

class Opening : public Catalogue {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called by hand.
        // The tables must exist before openPackage can fill them.
        Catalogue::SetUp();
        ASSERT_TRUE(createExerciseTables());
    }
    // Takes the titles without the leading blank and the filling of the field, for easy
    // comparison.
    std::vector<std::string> titles() const
    {
        std::vector<std::string> out;
        for (const std::string& e : exerciseListEntries()) out.push_back(trimText(e));
        return out;
    }
};

TEST_F(Opening, ALongerEntryBaseNamePassesAndReadsItsOwnMembers)
{
    // The package says NAV1, the entry and its members are NAV12.
    ASSERT_TRUE(makePackage(f.exerc + "NAV12.pcg", "Set%NAV1%", "NAV12", f.work));
    EXPECT_EQ(openPackage("NAV12", f.exerc, f.tmp), PackageOpening::Opened);
    EXPECT_EQ(titles(), (std::vector<std::string>{w("Встречный курс"), w("Обгон")}));
    // The package made by default holds two exercises and two schedule records.
    EXPECT_EQ(table(kExescelAlias)->recCount(), 2u);
    // The extracted tables and the intermediate file are removed once their records have been read
    // into memory.
    EXPECT_FALSE(fs::exists(f.tmp + "NAV12.erc"));
    EXPECT_FALSE(fs::exists(f.tmp + "NAV12.cel"));
    EXPECT_FALSE(fs::exists(f.tmp + "compr.tmp"));
}

TEST_F(Opening, ShorterOrOtherCaseEntryFailsTheCheckAndKeepsTheTables)
{
    ASSERT_TRUE(makePackage(f.exerc + "good.pcg", "Good%good%", "good", f.work));
    // Fills the tables with two records first, so that the end of the test can show that neither
    // refusal touched them.
    ASSERT_EQ(openPackage("good", f.exerc, f.tmp), PackageOpening::Opened);
    ASSERT_TRUE(makePackage(f.exerc + "NAV1.pcg", "Set%NAV12%", "NAV1", f.work));
    ASSERT_TRUE(makePackage(f.exerc + "nav2.pcg", "Set%NAV2%", "nav2", f.work));
    EXPECT_EQ(openPackage("NAV1", f.exerc, f.tmp), PackageOpening::Mismatch);
    EXPECT_EQ(openPackage("nav2", f.exerc, f.tmp), PackageOpening::Mismatch);
    EXPECT_EQ(table(kExesAlias)->recCount(), 2u);
}

// The missing second token is empty and so a prefix of any entry. Installing is stricter and
// refuses a description without a base name.
TEST_F(Opening, ADescriptionWithoutBaseNamePassesForAnyEntry)
{
    ASSERT_TRUE(makePackage(f.exerc + "ANY.pcg", "Only a name", "ANY", f.work));
    EXPECT_EQ(openPackage("ANY", f.exerc, f.tmp), PackageOpening::Opened);
}

TEST_F(Opening, MissingEmptyAndUnsafeBaseNames)
{
    // The file ".pcg" exists on purpose: an empty entry must be answered as missing without
    // looking at it.
    writeFile(f.exerc + ".pcg", "x");
    EXPECT_EQ(openPackage("", f.exerc, f.tmp), PackageOpening::Missing);
    EXPECT_EQ(openPackage("NOPE", f.exerc, f.tmp), PackageOpening::Missing);
    fs::create_directories(f.exerc + "DIR.pcg");
    EXPECT_EQ(openPackage("DIR", f.exerc, f.tmp), PackageOpening::Missing);
    // This package really exists one level above the exercise folder, so the refusal comes from
    // the name and not from an absent file.
    ASSERT_TRUE(makePackage(f.root.string() + "/start/out.pcg", "Out%out%", "out", f.work));
    EXPECT_EQ(openPackage("../out", f.exerc, f.tmp), PackageOpening::Mismatch);
}

TEST_F(Opening, DeletedRecordsOfAMemberTableAreSkipped)
{
    const std::string erc = f.work + "DEL.erc", cel = f.work + "DEL.cel";
    ASSERT_TRUE(writeExerciseTable(erc, {exercise("A", "Первое"), exercise("B", "Второе"), exercise("C", "Третье")}));
    ASSERT_TRUE(writeScheduleTable(cel, {{"A", "00:00:00", 1, 10, 5}, {"B", "00:00:00", 1, 20, 5}}));
    ASSERT_TRUE(useTable(erc, "M", true));
    table("M")->go(2);
    // The mark stays in the member file and travels into the package with it; the opening has to
    // skip the record when it reads the member.
    table("M")->deleteRecord();
    closeTable("M");
    ASSERT_TRUE(useTable(cel, "M", true));
    table("M")->go(1);
    table("M")->deleteRecord();
    closeTable("M");
    ASSERT_TRUE(MERGEFILE(f.exerc + "DEL.pcg", {erc, cel}, true, scramblePackageText("Del%DEL")));
    EXPECT_EQ(openPackage("DEL", f.exerc, f.tmp), PackageOpening::Opened);
    EXPECT_EQ(titles(), (std::vector<std::string>{w("Первое"), w("Третье")}));
    Table* exes = table(kExesAlias);
    ASSERT_EQ(exes->recCount(), 2u);
    // Skipped records leave no gap: C was record 3 in the member and is record 2 here. Its key
    // comes back filled with blanks to the field's width of 10.
    exes->go(2);
    EXPECT_EQ(std::get<std::string>(exes->get("ID_EXES")), "C         ");
    // Of the two schedule records A was deleted, so B alone is left.
    EXPECT_EQ(table(kExescelAlias)->recCount(), 1u);
}

TEST_F(Opening, ListEntriesAreABlankAndTheStoredTitle)
{
    ASSERT_TRUE(makePackage(f.exerc + "T.pcg", "T%T", "T", f.work, {exercise("1", "Обгон")}));
    ASSERT_EQ(openPackage("T", f.exerc, f.tmp), PackageOpening::Opened);
    const auto entries = exerciseListEntries();
    ASSERT_EQ(entries.size(), 1u);
    // One blank plus the 50 characters of the field EXES_. The five letters of the title take one
    // byte each, hence the comparison of the first six bytes.
    EXPECT_EQ(entries[0].size(), 51u);
    EXPECT_EQ(entries[0].substr(0, 6), " " + w("Обгон"));
}

TEST_F(Opening, NotAContainerOrDamagedMembersAreRefused)
{
    ASSERT_TRUE(makePackage(f.exerc + "good.pcg", "Good%good%", "good", f.work));
    ASSERT_EQ(openPackage("good", f.exerc, f.tmp), PackageOpening::Opened);

    writeFile(f.exerc + "junk.pcg", "this is no container");
    EXPECT_EQ(openPackage("junk", f.exerc, f.tmp), PackageOpening::NotAPackage);
    EXPECT_EQ(table(kExesAlias)->recCount(), 2u);

    // Only the exercise table, no schedule table; a stale schedule file in the scratch folder must not serve.
    writeExerciseTable(f.work + "half.erc", {exercise("A", "A")});
    ASSERT_TRUE(MERGEFILE(f.exerc + "half.pcg", {f.work + "half.erc"}, true, scramblePackageText("Half%half")));
    // The planted file has the very name the opening will look for. Finding it must not count as
    // having extracted the member.
    writeScheduleTable(f.tmp + "half.cel", {});
    EXPECT_EQ(openPackage("half", f.exerc, f.tmp), PackageOpening::Damaged);
    EXPECT_EQ(table(kExesAlias)->recCount(), 2u);

    // Members that are no tables.
    writeFile(f.work + "bad.erc", "garbage");
    writeFile(f.work + "bad.cel", "garbage");
    ASSERT_TRUE(MERGEFILE(f.exerc + "bad.pcg", {f.work + "bad.erc", f.work + "bad.cel"}, true,
                          scramblePackageText("Bad%bad")));
    EXPECT_EQ(openPackage("bad", f.exerc, f.tmp), PackageOpening::Damaged);
    // The extracted file is removed on failure too, so it cannot be left for a later opening.
    EXPECT_FALSE(fs::exists(f.tmp + "bad.erc"));

    // Members stored uncompressed decode to nonsense.
    writeExerciseTable(f.work + "raw.erc", {exercise("A", "A")});
    writeScheduleTable(f.work + "raw.cel", {});
    // The argument false stores the members as they are, while opening a package decompresses
    // them.
    ASSERT_TRUE(MERGEFILE(f.exerc + "raw.pcg", {f.work + "raw.erc", f.work + "raw.cel"}, false,
                          scramblePackageText("Raw%raw")));
    EXPECT_EQ(openPackage("raw", f.exerc, f.tmp), PackageOpening::Damaged);
    // The count may stay at 2 or drop, as this test does not fix how far the reading gets; it must
    // not grow.
    EXPECT_LE(table(kExesAlias)->recCount(), 2u);
}

TEST_F(Opening, AMemberWhoseValuesDoNotFitLeavesBothTablesEmpty)
{
    ASSERT_TRUE(makePackage(f.exerc + "good.pcg", "Good%good%", "good", f.work));
    ASSERT_EQ(openPackage("good", f.exerc, f.tmp), PackageOpening::Opened);
    // A schedule table whose N_C field is wider than EXESCEL's.
    ASSERT_TRUE(writeExerciseTable(f.work + "wide.erc", {exercise("A", "A")}));
    ASSERT_TRUE(createTable(f.work + "wide.cel", {{"ID_EXES", 'C', 10, 0}, {"N_C", 'N', 3, 0}}));
    ASSERT_TRUE(useTable(f.work + "wide.cel", "M", true));
    table("M")->appendBlank();
    // 123 fills the three digits of this field, but N_C in EXESCEL has one digit.
    table("M")->set("N_C", 123.0);
    closeTable("M");
    ASSERT_TRUE(MERGEFILE(f.exerc + "wide.pcg", {f.work + "wide.erc", f.work + "wide.cel"}, true,
                          scramblePackageText("Wide%wide")));
    EXPECT_EQ(openPackage("wide", f.exerc, f.tmp), PackageOpening::Damaged);
    // This failure comes while records are being copied, when the old contents have already been
    // given up. Both tables are emptied, from 2 records to 0, so that no half-loaded package
    // remains; refusals made earlier keep the old records.
    EXPECT_EQ(table(kExesAlias)->recCount(), 0u);
    EXPECT_EQ(table(kExescelAlias)->recCount(), 0u);
}

// A package "many" with its two tables and extra empty members, up to members in all.
void writePackageOfMembers(const Folders& f, const std::string& path, std::size_t members)
{
    ASSERT_TRUE(makePackage(f.work + "many.pcg", "Many%many%", "many", f.work));
    EXTRFILE(f.work + "many.pcg", std::nullopt, false, f.work);  // the two streams as stored
    // Both streams are kept in their compressed form, because writeContainer stores the bytes it
    // is given and opening will decompress them.
    std::vector<std::pair<std::string, std::string>> stored = {{"many.erc", *readWholeFile(f.work + "many.erc")},
                                                               {"many.cel", *readWholeFile(f.work + "many.cel")}};
    // Counts the two tables as well: for a total of 5 it adds x0, x1 and x2. A total below 2 adds
    // nothing and still gives two members.
    for (std::size_t i = 0; stored.size() < members; ++i) stored.emplace_back("x" + std::to_string(i), "");
    ASSERT_TRUE(writeContainer(path, *EXTRFILE(f.work + "many.pcg"), stored));
}

TEST_F(Opening, APackageOfMoreMembersThanItCanUseIsRefusedBeforeAnythingIsWritten)
{
    // Exactly the limit is still accepted; one member more, further down, is refused.
    writePackageOfMembers(f, f.exerc + "many.pcg", kMaxPackageMembers);
    ASSERT_EQ(openPackage("many", f.exerc, f.tmp), PackageOpening::Opened);
    EXPECT_EQ(table(kExesAlias)->recCount(), 2u);
    EXPECT_TRUE(fs::exists(f.tmp + "x0"));  // the others stay until shut-down
    // Empties the scratch folder so that the check after the second opening speaks for that
    // opening alone.
    for (const auto& e : fs::directory_iterator(f.tmp)) fs::remove(e.path());

    writePackageOfMembers(f, f.exerc + "many.pcg", kMaxPackageMembers + 1);
    EXPECT_EQ(openPackage("many", f.exerc, f.tmp), PackageOpening::TooManyMembers);
    EXPECT_TRUE(fs::is_empty(f.tmp));
    EXPECT_EQ(table(kExesAlias)->recCount(), 2u) << "the tables keep what they held";
}

class Installing : public Opening {
protected:
    void SetUp() override
    {
        Opening::SetUp();
        // Each test has a fresh folder, so the catalogue must be newly made here; installing needs
        // it open.
        ASSERT_EQ(openCatalogue(f.exerc), CatalogueOpening::Created);
    }
    // File name, description and member name are given separately so that a test can make them
    // disagree. The check inside is an EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    std::string source(const std::string& file, const std::string& desc, const std::string& members)
    {
        const std::string path = f.work + file;
        EXPECT_TRUE(makePackage(path, desc, members, f.work));
        return path;
    }
    std::uint32_t entries() const { return static_cast<std::uint32_t>(catalogueEntries().size()); }
};

TEST_F(Installing, AFileChosenUnderAnotherNameIsInstalledUnderItsBaseName)
{
    const std::string path = source("lesson.pcg", "Lesson%NAV1%", "NAV1");
    const InstallOutcome o = installPackage(path, f.exerc);
    EXPECT_EQ(o.result, InstallResult::Installed);
    EXPECT_EQ(o.recno, 1u);
    EXPECT_TRUE(fs::exists(f.exerc + "NAV1.pcg"));
    EXPECT_FALSE(fs::exists(f.exerc + "lesson.pcg"));
    Table* pcg = table(kCatalogueAlias);
    EXPECT_EQ(trimText(std::get<std::string>(pcg->get("NAME_PCG"))), "Lesson");
    // The catalogue keeps the description scrambled, exactly as in the package, and the base name
    // is later read back from it.
    EXPECT_EQ(trimText(std::get<std::string>(pcg->get("USR_"))), scramblePackageText("Lesson%NAV1%"));
    EXPECT_EQ(std::get<Date>(pcg->get("DATE_SET")), today());
    // Installing leaves the catalogue on the new record, so the package is at once the chosen one.
    EXPECT_EQ(currentEntryBaseName(), "NAV1");
}

TEST_F(Installing, TwiceIsADuplicateAndChangesNothing)
{
    const std::string path = source("a.pcg", "Same%A1", "A1");
    ASSERT_EQ(installPackage(path, f.exerc).result, InstallResult::Installed);
    // Position 0 means that no entry is chosen; the table then stands at its end, which the last
    // check relies on.
    positionCatalogue(0);
    // With the file gone, only the catalogue entry can reveal the duplicate. The refusal must come
    // before copying, so the file does not return.
    fs::remove(f.exerc + "A1.pcg");
    EXPECT_EQ(installPackage(path, f.exerc).result, InstallResult::Duplicate);
    EXPECT_EQ(entries(), 1u);
    EXPECT_FALSE(fs::exists(f.exerc + "A1.pcg"));
    EXPECT_TRUE(table(kCatalogueAlias)->eof());  // the chosen entry did not move
}

TEST_F(Installing, DisplayNamesDifferingInCaseAreBothInstalled)
{
    // The base names differ as well, so that the check for a base name already in use does not
    // interfere.
    ASSERT_EQ(installPackage(source("a.pcg", "Lesson%A1", "A1"), f.exerc).result, InstallResult::Installed);
    ASSERT_EQ(installPackage(source("b.pcg", "LESSON%B1", "B1"), f.exerc).result, InstallResult::Installed);
    EXPECT_EQ(entries(), 2u);
}

TEST_F(Installing, ABaseNameOfAnotherInstalledPackageIsRefused)
{
    ASSERT_EQ(installPackage(source("a.pcg", "First%A1", "A1"), f.exerc).result, InstallResult::Installed);
    const auto before = readWholeFile(f.exerc + "A1.pcg");
    // The display name is new, so this is no duplicate, but copying would overwrite the file of
    // the first package.
    EXPECT_EQ(installPackage(source("b.pcg", "Second%A1", "A1"), f.exerc).result, InstallResult::BaseNameTaken);
    EXPECT_EQ(readWholeFile(f.exerc + "A1.pcg"), before);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(Installing, APackageInTheExerciseFolderIsRecordedWithoutCopying)
{
    ASSERT_TRUE(makePackage(f.exerc + "HERE.pcg", "Here%HERE", "HERE", f.work));
    const auto before = readWholeFile(f.exerc + "HERE.pcg");
    const auto stamp = fs::last_write_time(f.exerc + "HERE.pcg");
    EXPECT_EQ(installPackage(f.exerc + "HERE.pcg", f.exerc).result, InstallResult::Installed);
    EXPECT_EQ(readWholeFile(f.exerc + "HERE.pcg"), before);
    // Equal bytes would also result from copying the file onto itself; the unchanged time shows
    // that nothing was written.
    EXPECT_EQ(fs::last_write_time(f.exerc + "HERE.pcg"), stamp);
}

TEST_F(Installing, FilesThatAreNoPackagesAreRefused)
{
    EXPECT_EQ(installPackage("", f.exerc).result, InstallResult::NoFile);
    EXPECT_EQ(installPackage(f.work + "none.pcg", f.exerc).result, InstallResult::NoFile);
    EXPECT_EQ(installPackage(f.work, f.exerc).result, InstallResult::NoFile);
    writeFile(f.work + "junk.pcg", "junk");
    EXPECT_EQ(installPackage(f.work + "junk.pcg", f.exerc).result, InstallResult::NotAPackage);
    EXPECT_EQ(installPackage(source("n.pcg", "OnlyName", "N"), f.exerc).result, InstallResult::NotAPackage);
    // Leading separators do not count, so "N" becomes the display name and no base name is left.
    EXPECT_EQ(installPackage(source("m.pcg", "%%N%", "N"), f.exerc).result, InstallResult::NotAPackage);
    // The description names members the package does not hold.
    EXPECT_EQ(installPackage(source("o.pcg", "Other%OTHER", "N"), f.exerc).result, InstallResult::NotAPackage);
    EXPECT_EQ(entries(), 0u);
    EXPECT_TRUE(fs::is_empty(f.exerc) || (fs::exists(f.exerc + "pcg.set") && entries() == 0));
}

TEST_F(Installing, AnUnsafeBaseNameIsRefusedAndNothingLeavesTheFolder)
{
    const std::string path = f.work + "evil.pcg";
    // The package has no members at all, yet the answer is UnsafeName: the name is judged before
    // any members are looked for.
    ASSERT_TRUE(MERGEFILE(path, {}, true, scramblePackageText("Evil%../../evil%")));
    EXPECT_EQ(installPackage(path, f.exerc).result, InstallResult::UnsafeName);
    // This is where "../../evil" would lead from the exercise folder.
    EXPECT_FALSE(fs::exists(f.root / "evil.pcg"));
    EXPECT_EQ(entries(), 0u);
}

TEST_F(Installing, ACommentLongerThanTheCatalogueFieldIsRefused)
{
    const std::string base = "LONG";
    // Two more than the field holds: width - 4, plus the separator, four letters and the closing
    // separator.
    const std::string desc = std::string(kCatalogueCommentWidth - 4, 'x') + "%" + base + "%";
    ASSERT_GT(desc.size(), static_cast<std::size_t>(kCatalogueCommentWidth));
    EXPECT_EQ(installPackage(source("long.pcg", desc, base), f.exerc).result, InstallResult::CommentTooLong);
    // One less than the field holds: width - 6, plus the separator and four letters.
    const std::string fits = std::string(kCatalogueCommentWidth - 6, 'x') + "%" + base;
    ASSERT_EQ(fits.size(), static_cast<std::size_t>(kCatalogueCommentWidth - 1));
    EXPECT_EQ(installPackage(source("fits.pcg", fits, base), f.exerc).result, InstallResult::Installed);
    EXPECT_EQ(currentEntryBaseName(), base);
}

TEST_F(Installing, ADescriptionTheCatalogueCannotGiveBackIsRefused)
{
    // Under the built-in key "N" at position 0 scrambles to a blank, which reading the catalogue trims.
    ASSERT_EQ(std::string(kDefaultPackageKey)[0], 'n');
    // Written to the catalogue, this entry would lose its first byte on reading and no longer lead
    // to its file, so it is refused before anything is recorded.
    EXPECT_EQ(installPackage(source("lead.pcg", "Nav%LEAD", "LEAD"), f.exerc).result,
              InstallResult::CommentUnstable);
    EXPECT_EQ(entries(), 0u);
}

TEST_F(Installing, AFailedCopyRecordsNothing)
{
    // A folder with something in it occupies the target name, so no file can be put there.
    fs::create_directories(f.exerc + "BLOCK.pcg/inside");
    EXPECT_EQ(installPackage(source("b.pcg", "Block%BLOCK", "BLOCK"), f.exerc).result, InstallResult::CopyFailed);
    // The entry is written after the copy has succeeded, so a failure leaves no entry without a
    // file.
    EXPECT_EQ(entries(), 0u);
    EXPECT_TRUE(fs::is_directory(f.exerc + "BLOCK.pcg"));
}

TEST_F(Installing, APackageOfMoreMembersThanItCanUseIsRefusedAndNothingIsWritten)
{
    writePackageOfMembers(f, f.work + "many.pcg", kMaxPackageMembers + 1);
    // The same limit applies as on opening, so a package that could not be opened does not get
    // into the catalogue.
    EXPECT_EQ(installPackage(f.work + "many.pcg", f.exerc).result, InstallResult::TooManyMembers);
    EXPECT_FALSE(fs::exists(f.exerc + "many.pcg"));
    EXPECT_EQ(entries(), 0u);
}

TEST_F(Installing, AnInstalledPackageOpensAndDeletingRemovesFileAndEntry)
{
    ASSERT_EQ(installPackage(source("x.pcg", "X%XPKG%", "XPKG"), f.exerc).result, InstallResult::Installed);
    // The name comes from the catalogue record just written, which joins installing, reading back
    // and opening in one pass.
    EXPECT_EQ(openPackage(currentEntryBaseName(), f.exerc, f.tmp), PackageOpening::Opened);
    EXPECT_TRUE(deleteCurrentPackage(f.exerc));
    EXPECT_FALSE(fs::exists(f.exerc + "XPKG.pcg"));
    EXPECT_TRUE(catalogueEntries().empty());
    positionCatalogue(0);
    // With no entry chosen there is nothing to delete, and the call reports that by returning
    // false.
    EXPECT_FALSE(deleteCurrentPackage(f.exerc));
}

} // namespace
} // namespace tsr
