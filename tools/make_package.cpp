// make_package: builds exercise packages and their catalogue from readable package texts.
//
//   make_package OUTPUT_FOLDER PACKAGE.txt...
//
// Each text (UTF-8, see demo/README.md) becomes OUTPUT_FOLDER/<base>.pcg, a merge container of the LZSS
// member streams <base>.erc and <base>.cel with the scrambled description as its comment. Then
// OUTPUT_FOLDER/pcg.set is made afresh and every package is recorded in it through the program's own installer,
// so a package the program would refuse fails the build instead.
#include "common/merge_container.h"
#include "platform/cp1251.h"
#include "platform/file_system.h"
#include "platform/table_store.h"
#include "shell/base/exercise_tables.h"
#include "shell/base/packages.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace tsr;

struct PackageText {
    std::string display, base, note;  // UTF-8
    std::vector<ExerciseRow> exercises;
    std::vector<ScheduleRow> schedule;
};

struct Failure {
    std::string what;
};

[[noreturn]] void fail(const std::string& file, int line, const std::string& what)
{
    throw Failure{file + ":" + std::to_string(line) + ": " + what};
}

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

std::vector<std::string> words(const std::string& s)
{
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

struct LineReader {
    std::string file;
    int line = 0;

    double number(const std::string& text, double lo, double hi, const char* what) const
    {
        double v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec != std::errc() || end != text.data() + text.size()) fail(file, line, std::string("bad ") + what);
        if (v < lo || v > hi) {
            std::ostringstream m;
            m << what << " out of range " << lo << ".." << hi;
            fail(file, line, m.str());
        }
        return v;
    }
    int whole(const std::string& text, int lo, int hi, const char* what) const
    {
        const double v = number(text, lo, hi, what);
        if (v != static_cast<int>(v)) fail(file, line, std::string(what) + " must be a whole number");
        return static_cast<int>(v);
    }
    void count(const std::vector<std::string>& w, std::size_t n, const char* form) const
    {
        if (w.size() != n) fail(file, line, std::string("expected: ") + form);
    }
};

bool isTimeText(const std::string& t)
{
    if (t.size() != 8 || t[2] != ':' || t[5] != ':') return false;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (t[i] < '0' || t[i] > '9') return false;
    return std::stoi(t.substr(3, 2)) < 60 && std::stoi(t.substr(6, 2)) < 60 && t <= "01:00:00";
}

// Texts go into the tables as Windows-1251; a title must fit the 50 characters of EXES_.
std::string text1251(const LineReader& r, const std::string& utf8, std::size_t width, const char* what)
{
    const std::string t = utf8ToCp1251(utf8);
    if (t.empty() || t.size() > width) fail(r.file, r.line, std::string(what) + " must be 1.." + std::to_string(width) + " characters");
    return t;
}

void readLine(LineReader& r, const std::string& key, const std::string& value, PackageText& p)
{
    ExerciseRow* ex = p.exercises.empty() ? nullptr : &p.exercises.back();
    const auto need = [&] {
        if (!ex) fail(r.file, r.line, key + " before the first exercise");
    };
    const std::vector<std::string> w = words(value);
    if (key == "package") p.display = value;
    else if (key == "base") p.base = value;
    else if (key == "note") p.note = value;
    else if (key == "exercise") {
        if (value.empty() || value.size() > 10) fail(r.file, r.line, "exercise id must be 1..10 characters");
        for (const ExerciseRow& e : p.exercises)
            if (e.id == value) fail(r.file, r.line, "exercise id used twice");
        p.exercises.push_back({});
        p.exercises.back().id = value;
    } else if (key == "title") {
        need();
        ex->title = text1251(r, value, 50, "title");
    } else if (key == "comment") {
        need();
        ex->comment = text1251(r, value, 200, "comment");
    } else if (key == "own") {
        need();
        r.count(w, 2, "own COURSE SPEED");
        ex->course = r.number(w[0], 0, 359.9, "course");
        ex->speed = r.whole(w[1], 1, 99, "speed");
    } else if (key == "target") {
        need();
        r.count(w, 3, "target N BEARING DISTANCE");
        const int n = r.whole(w[0], 1, 5, "target number");
        ex->bearing[n - 1] = r.number(w[1], 0, 359.9, "bearing");
        ex->distance[n - 1] = r.number(w[2], 0.1, 12, "distance");
    } else if (key == "order") {
        need();
        r.count(w, 4, "order HH:MM:SS N COURSE SPEED");
        if (!isTimeText(w[0])) fail(r.file, r.line, "time must be hh:mm:ss within the hour");
        const int n = r.whole(w[1], 1, 5, "target number");
        if (ex->distance[n - 1] == 0) fail(r.file, r.line, "order for a target the exercise does not have");
        p.schedule.push_back({ex->id, w[0], n, r.number(w[2], 0, 359.9, "course"),
                              static_cast<double>(r.whole(w[3], 0, 99, "speed"))});
    } else {
        fail(r.file, r.line, "unknown key \"" + key + "\"");
    }
}

PackageText readPackageText(const std::string& file)
{
    const std::optional<std::string> text = readWholeFile(fromSystemPath(file));
    if (!text) throw Failure{file + ": cannot be read"};
    std::istringstream in(*text);
    PackageText p;
    LineReader r{file};
    for (std::string raw; std::getline(in, raw);) {
        ++r.line;
        const std::string s = trim(raw);
        if (s.empty() || s[0] == '#') continue;
        const auto colon = s.find(':');
        if (colon == std::string::npos) fail(file, r.line, "expected key: value");
        readLine(r, trim(s.substr(0, colon)), trim(s.substr(colon + 1)), p);
    }
    if (p.display.empty() || p.base.empty()) throw Failure{file + ": needs package: and base:"};
    if (p.exercises.empty()) throw Failure{file + ": holds no exercise"};
    for (const ExerciseRow& e : p.exercises)
        if (e.title.empty()) throw Failure{file + ": exercise " + e.id + " has no title"};
    return p;
}

const char* refusal(InstallResult r)
{
    switch (r) {
    case InstallResult::NotAPackage: return "no display name, base name or member tables";
    case InstallResult::UnsafeName: return "the base name cannot name a file";
    case InstallResult::CommentTooLong: return "the description is too long for the catalogue";
    case InstallResult::CommentUnstable:
        return "the scrambled description begins or ends with a blank (change its first or last character)";
    case InstallResult::Duplicate: return "its display name is used by another package";
    case InstallResult::BaseNameTaken: return "its base name is used by another package";
    case InstallResult::CopyFailed: return "it cannot be copied";
    case InstallResult::CatalogueFailed: return "the catalogue cannot be written";
    case InstallResult::TooManyMembers: return "it holds more members than a package may";
    case InstallResult::NoFile: return "the package file is missing";
    case InstallResult::Installed: break;
    }
    return "";
}

std::string describe(const PackageText& p)
{
    std::string d = utf8ToCp1251(p.display) + "%" + utf8ToCp1251(p.base) + "%";
    if (!p.note.empty()) d += utf8ToCp1251(p.note) + "%";
    return d;
}

// The work folder goes however the build ends.
struct WorkFolder {
    fs::path path = fs::temp_directory_path() / ("tsr-make-package-" + std::to_string(getpid()));
    WorkFolder() { fs::create_directories(path); }
    ~WorkFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void makeAll(const std::string& out, const std::vector<std::string>& inputs)
{
    const WorkFolder work;
    fs::create_directories(out);
    // The folders come as the system names them (UTF-8, a Cyrillic build folder included); the program's calls
    // take Windows-1251 paths.
    const std::string folder = fromSystemPath((fs::path(out) / "").string());
    const std::string workFolder = fromSystemPath((work.path / "").string());
    // The folder holds exactly the packages of these texts.
    fs::remove(fs::path(out) / kCatalogueName);
    for (const auto& e : fs::directory_iterator(out))
        if (e.is_regular_file() && e.path().extension() == ".pcg") fs::remove(e.path());
    std::vector<std::string> made;
    for (const std::string& input : inputs) {
        const PackageText p = readPackageText(input);
        const std::string base = utf8ToCp1251(p.base);
        if (!isSafeMemberName(base)) throw Failure{input + ": base name cannot name a file"};
        const std::string path = folder + base + ".pcg";
        if (!writePackage(path, describe(p), base, p.exercises, p.schedule, workFolder))
            throw Failure{input + ": " + cp1251ToUtf8(lastError())};
        made.push_back(path);
    }
    if (const CatalogueOpening c = openCatalogue(folder); c == CatalogueOpening::Busy || c == CatalogueOpening::Damaged)
        throw Failure{(fs::path(out) / kCatalogueName).string() + " cannot be made"};
    for (std::size_t i = 0; i < made.size(); ++i) {
        const InstallOutcome o = installPackage(made[i], folder);
        if (o.result != InstallResult::Installed)
            throw Failure{inputs[i] + ": the program refuses this package: " + refusal(o.result)};
    }
    closeAll();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: make_package OUTPUT_FOLDER PACKAGE.txt...\n";
        return 2;
    }
    try {
        makeAll(argv[1], std::vector<std::string>(argv + 2, argv + argc));
    } catch (const Failure& f) {
        std::cerr << "make_package: " << f.what << "\n";
        return 1;
    }
    return 0;
}
