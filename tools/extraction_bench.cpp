// What a trainee waits for when a test bank or an exercise package holds very many members: the loading
// path as the program runs it (LOADTEST, openPackage), the bare extraction of every member (FILEFROMARH,
// EXTRFILE), and as baseline, in the same run, creating and closing the same number of empty files in the
// same kind of folder, which any extraction has to do at least.
// Usage: extraction_bench [work-folder] [member counts...]   (default: the temp folder, 100000 300000)
// Prints seconds per 100,000 members for each.
#include "common/arh_archive.h"
#include "common/lzss.h"
#include "common/merge_container.h"
#include "knowledge_test/question_bank.h"
#include "knowledge_test/question_bank_writer.h"
#include "knowledge_test/quiz_run.h"
#include "platform/table_store.h"
#include "shell/base/exercise_tables.h"
#include "shell/base/packages.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace tsr;

namespace {

std::string memberName(std::size_t i)
{
    char name[32];
    std::snprintf(name, sizeof name, "m%07zu.gif", i);
    return name;
}

// A bank that loads: twenty questions, their pages, then n empty media members.
void makeBank(const std::string& path, std::size_t n)
{
    std::string testd, testc = "[DESCR]<p>About</p>[DESCR]";
    for (int q = 1; q <= 20; ++q) {
        testd += (q > 1 ? "\r\n" : "") + std::to_string(q) + "|1|1|1| |01";
        testc += "[QUE" + std::to_string(q) + "]<p>Q</p>[QUE" + std::to_string(q) + "]";
    }
    std::vector<std::pair<std::string, std::string>> members = {
        {"testd", *maskedMember(testd, kTestdMarker1A, kTestdMarker00)},
        {"testc", *maskedMember(testc, kTestcMarker1A, kTestcMarker00)}};
    for (std::size_t i = 0; i < n; ++i) members.emplace_back(memberName(i), std::string());
    if (!writeContainer(path, " ", members)) std::abort();
}

// A package BIG with its two tables, then n empty members.
void makePackage(const std::string& path, const std::string& work, std::size_t n)
{
    ExerciseRow row;
    row.id = "1";
    row.title = "Exercise";
    row.speed = 10;
    row.distance[0] = 5;
    const std::string erc = work + "BIG.erc", cel = work + "BIG.cel";
    if (!writeExerciseTable(erc, {row}) || !writeScheduleTable(cel, {})) std::abort();
    std::vector<std::pair<std::string, std::string>> members = {
        {"BIG.erc", *lzssCompress(*readWholeFile(erc))}, {"BIG.cel", *lzssCompress(*readWholeFile(cel))}};
    fs::remove(erc);
    fs::remove(cel);
    const std::string empty = *lzssCompress("");
    for (std::size_t i = 0; i < n; ++i) members.emplace_back(memberName(i), empty);
    if (!writeContainer(path, scramblePackageText("Big%BIG%"), members)) std::abort();
}

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void emptyFolder(const std::string& folder)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
}

void report(const char* what, std::size_t n, double s)
{
    std::printf("  %-44s %8.3f s  %8.3f s per 100,000 members\n", what, s, s * 100000.0 / static_cast<double>(n));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path root = fs::path(argc > 1 ? argv[1] : fs::temp_directory_path().string()) / "tessaron-extraction-bench";
    std::vector<std::size_t> counts;
    for (int i = 2; i < argc; ++i) counts.push_back(std::strtoull(argv[i], nullptr, 10));
    if (counts.empty()) counts = {100000, 300000};

    const std::string app = (root / "app").string(), tmp = (root / "rdr").string() + "/";
    const std::string exercise = (root / "EXERCISE").string() + "/";
    for (std::size_t n : counts) {
        emptyFolder(root.string());
        fs::create_directories(app);
        fs::create_directories(exercise);
        emptyFolder(tmp);
        const std::string bank = app + "/Korvane.mtd";
        makeBank(bank, n);
        makePackage(exercise + "BIG.pcg", tmp, n);
        std::printf("%zu members (bank %.1f MB, package %.1f MB)\n", n, fs::file_size(bank) / 1e6,
                    fs::file_size(exercise + "BIG.pcg") / 1e6);

        report("baseline: create and close n empty files", n, seconds([&] {
                   for (std::size_t i = 0; i < n; ++i) {
                       int fd = ::open((tmp + memberName(i)).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                       if (fd >= 0) ::close(fd);
                   }
               }));
        emptyFolder(tmp);

        bool loaded = false;
        report("test bank: LOADTEST", n, seconds([&] {
                   TestState st;
                   loaded = LOADTEST(st, app, tmp).ok;
               }));
        std::printf("    (the bank %s)\n", loaded ? "loaded" : "was refused");
        ALTX(tmp);
        emptyFolder(tmp);
        report("test bank: FILEFROMARH of every member", n,
               seconds([&] { FILEFROMARH(bank, std::nullopt, false, tmp); }));
        emptyFolder(tmp);

        if (!createExerciseTables()) std::abort();
        PackageOpening opened = PackageOpening::Damaged;
        report("package: openPackage", n, seconds([&] { opened = openPackage("BIG", exercise, tmp); }));
        std::printf("    (the package %s)\n", opened == PackageOpening::Opened ? "opened" : "was refused");
        CLOSEEXES();
        emptyFolder(tmp);
        report("package: EXTRFILE of every member, decoded", n,
               seconds([&] { EXTRFILE(exercise + "BIG.pcg", std::nullopt, true, tmp); }));
    }
    fs::remove_all(root);
    return 0;
}
