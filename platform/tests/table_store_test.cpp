// The table store as its callers use it: files and in-memory tables, work
// areas, navigation, durability and refusal of damaged or locked tables.
#include "platform/table_store.h"
#include "platform/file_system.h"
#include "platform/testing/file_size_limit.h"
#include "platform/testing/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tsr {
namespace {

namespace fs = std::filesystem;

int le16(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

// The 45 fields of a manoeuvre log.
std::vector<FieldDef> logFields() {
    std::vector<FieldDef> f = {{"TIME_", 'C', 8}, {"CURS_SH", 'N', 5, 1}, {"V_SH", 'N', 4, 1}};
    for (int n = 1; n <= 5; ++n) {
        std::string k = std::to_string(n);
        f.insert(f.end(), {{"CURS_" + k, 'N', 5, 1}, {"V_" + k, 'N', 4, 1}, {"PEL_" + k, 'N', 5, 1},
                           {"DIST_" + k, 'N', 4, 1}, {"OCURS_" + k, 'N', 5, 1}, {"OV_" + k, 'N', 4, 1},
                           {"ROW_" + k, 'N', 4, 0}, {"COL_" + k, 'N', 4, 0}});
    }
    f.push_back({"ROW_0", 'N', 4, 0});
    f.push_back({"COL_0", 'N', 4, 0});
    return f;
}

class TableStore : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty());
        setHideDeleted(false);
    }
    void TearDown() override {
        closeAll();
        setHideDeleted(false);
        for (const char* m : {"mem:A", "mem:B", "mem:SRC"}) deleteTableFile(m);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // A table of numbers N in records 1..n under alias T.
    Table* numbers(const std::string& where, int n) {
        EXPECT_TRUE(createTable(where, {{"N", 'N', 3}, {"S", 'C', 4}})) << lastError();
        EXPECT_TRUE(useTable(where, "T")) << lastError();
        Table* t = table("T");
        for (int i = 1; i <= n; ++i) {
            EXPECT_TRUE(t->appendBlank());
            EXPECT_TRUE(t->set("N", double(i)));
        }
        return t;
    }

    static std::vector<int> visibleNumbers(Table& t) {
        std::vector<int> out;
        t.scan([&](Table& r) { out.push_back(int(std::get<double>(r.get("N")))); });
        return out;
    }

    testing_files::TempFolder temp_{"tsr_tables"};
    fs::path dir_ = temp_.path();
};

TEST_F(TableStore, ManoeuvreLogBytes) {
    const std::string p = path("A_B_01.mvr");
    ASSERT_TRUE(createTable(p, logFields())) << lastError();
    ASSERT_TRUE(useTable(p, "MANEVR"));
    Table* t = table("manevr");
    ASSERT_NE(t, nullptr);
    for (int r = 0; r < 2; ++r) {
        ASSERT_TRUE(t->appendBlank());
        ASSERT_TRUE(t->set(0, std::string(r == 0 ? "00:00:00" : "00:00:12")));
        ASSERT_TRUE(t->set(1, -0.1));
        ASSERT_TRUE(t->set(2, 7.25));
        for (int i = 3; i < 43; ++i) ASSERT_TRUE(t->set(i, 1.0)) << i;
    }
    closeTable("MANEVR");
    std::string b = testing_files::readAll(p);
    ASSERT_EQ(b.size(), 1474u + 201 * 2 + 1);
    EXPECT_EQ(b[0], 0x03);
    Date d = today();
    EXPECT_EQ(b.substr(1, 3), std::string({char(d.year - 1900), char(d.month), char(d.day)}));
    EXPECT_EQ(b.substr(4, 4), std::string("\x02\0\0\0", 4));
    EXPECT_EQ(le16(b, 8), 1474);
    EXPECT_EQ(le16(b, 10), 201);
    EXPECT_EQ(b.substr(12, 20), std::string(20, '\0'));
    EXPECT_EQ(b.substr(32 + 44 * 32, 11), std::string("COL_0\0\0\0\0\0\0", 11));
    EXPECT_EQ(b.substr(1472, 2), std::string("\x0D\x00", 2));
    const std::string rec2 = b.substr(1474 + 201, 201);
    EXPECT_EQ(rec2.substr(0, 1 + 8 + 5 + 4), " 00:00:12 -0.1 7.3");
    EXPECT_EQ(rec2.substr(18, 5), "  1.0");            // CURS_1
    EXPECT_EQ(rec2.substr(45, 4), "   1");             // ROW_1
    EXPECT_EQ(rec2.substr(193, 8), std::string(8, ' '));   // ROW_0, COL_0 never written
    EXPECT_EQ(b.back(), '\x1A');

    // The trailer after the end byte is kept, ignored by reading, and offered.
    std::ofstream(p, std::ios::binary | std::ios::app) << "#Exercise #3";
    ASSERT_TRUE(useTable(p, "MANEVR", false));
    t = table("MANEVR");
    EXPECT_EQ(t->recCount(), 2u);
    EXPECT_EQ(t->trailingBytes(), "#Exercise #3");
    t->go(2);
    EXPECT_EQ(t->get("ROW_0"), Value(0.0));
    EXPECT_EQ(t->get("TIME_"), Value(std::string("00:00:12")));
    closeTable("MANEVR");
    EXPECT_EQ(testing_files::readAll(p).size(), 1474u + 201 * 2 + 1 + 12) << "reading must not cut the trailer";
}

TEST_F(TableStore, NumberTooWideIsReportedAndNothingWritten) {
    Table* t = numbers(path("n.dbf"), 1);
    ASSERT_TRUE(t->set("N", 999.0));
    EXPECT_FALSE(t->set("N", 1000.0));
    EXPECT_NE(lastError().find("does not fit"), std::string::npos);
    EXPECT_EQ(t->get("N"), Value(999.0));
    EXPECT_FALSE(t->set("N", std::string("12")));   // wrong kind
    EXPECT_FALSE(t->set("NOPE", 1.0));
    EXPECT_FALSE(t->set(7, 1.0));
    closeAll();
    ASSERT_TRUE(useTable(path("n.dbf"), "T"));
    EXPECT_EQ(table("T")->get(0), Value(999.0));
}

TEST_F(TableStore, TextIsCutAndPaddedAndNamesIgnoreCase) {
    Table* t = numbers("mem:A", 1);
    ASSERT_TRUE(t->set("s", std::string("abcdef")));
    EXPECT_EQ(t->get("S"), Value(std::string("abcd")));
    ASSERT_TRUE(t->set(1, std::string("x")));
    EXPECT_EQ(t->get(1), Value(std::string("x   ")));
    EXPECT_EQ(t->fieldIndex("s"), 1);
    EXPECT_EQ(t->fieldIndex("nope"), -1);
    EXPECT_EQ(t->fields()[1].name, "S");
}

TEST_F(TableStore, NoRecordReadsBlankAndRefusesWrites) {
    Table* t = numbers("mem:A", 2);
    for (std::uint32_t n : {0u, 3u, 99u}) {
        EXPECT_FALSE(t->go(n));
        EXPECT_TRUE(t->eof());
        EXPECT_EQ(t->recNo(), 3u);
        EXPECT_EQ(t->get("N"), Value(0.0));
        EXPECT_EQ(t->get("S"), Value(std::string("    ")));
        EXPECT_FALSE(t->set("N", 1.0));
        EXPECT_FALSE(t->deleteRecord());
    }
    EXPECT_TRUE(t->go(2));
    EXPECT_EQ(t->get("N"), Value(2.0));
}

TEST_F(TableStore, HiddenDeletedRecordsInNavigation) {
    Table* t = numbers("mem:A", 5);
    t->go(2); t->deleteRecord();
    t->go(4); t->deleteRecord();
    EXPECT_TRUE(t->deleted());
    EXPECT_EQ(visibleNumbers(*t), (std::vector<int>{1, 2, 3, 4, 5}));

    setHideDeleted(true);
    EXPECT_EQ(visibleNumbers(*t), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(t->recCount(), 5u);
    t->goTop();
    EXPECT_EQ(t->recNo(), 1u);
    t->skip();
    EXPECT_EQ(t->recNo(), 3u);
    t->skip(2);
    EXPECT_TRUE(t->eof());
    EXPECT_EQ(t->recNo(), 6u);
    t->skip(-1);
    EXPECT_EQ(t->recNo(), 5u);
    t->skip(-2);
    EXPECT_EQ(t->recNo(), 1u);
    t->skip(-1);
    EXPECT_EQ(t->recNo(), 1u) << "before the first it stops on the first";
    EXPECT_TRUE(t->go(4)) << "go is absolute, as GOTO";
    EXPECT_TRUE(t->deleted());

    t->go(2);
    t->recall();
    EXPECT_EQ(visibleNumbers(*t), (std::vector<int>{1, 2, 3, 5}));

    // The first record deleted: the top is the next live one; all deleted: eof.
    t->go(1); t->deleteRecord();
    t->goTop();
    EXPECT_EQ(t->recNo(), 2u);
    for (std::uint32_t n = 1; n <= 5; ++n) { t->go(n); t->deleteRecord(); }
    t->goTop();
    EXPECT_TRUE(t->eof());
}

TEST_F(TableStore, FilterAndLocate) {
    Table* t = numbers("mem:A", 6);
    t->go(5); t->deleteRecord();
    setHideDeleted(true);
    t->setFilter([](Table& r) { return std::get<double>(r.get("N")) > 2; });
    EXPECT_EQ(visibleNumbers(*t), (std::vector<int>{3, 4, 6}));
    auto is = [](int n) { return [n](Table& r) { return std::get<double>(r.get("N")) == n; }; };
    EXPECT_TRUE(t->locate(is(4)));
    EXPECT_TRUE(t->found());
    EXPECT_EQ(t->recNo(), 4u);
    EXPECT_FALSE(t->locate(is(1))) << "filtered out";
    EXPECT_FALSE(t->locate(is(5))) << "deleted";
    EXPECT_FALSE(t->found());
    EXPECT_TRUE(t->eof());
    t->setFilter({});
    EXPECT_TRUE(t->locate(is(1)));
}

TEST_F(TableStore, PackAndZap) {
    const std::string p = path("pcg.set");
    Table* t = numbers(p, 5);
    t->go(1); t->deleteRecord();
    t->go(4); t->deleteRecord();
    ASSERT_TRUE(t->pack());
    EXPECT_EQ(t->recCount(), 3u);
    EXPECT_EQ(t->recNo(), 1u);
    EXPECT_EQ(visibleNumbers(*t), (std::vector<int>{2, 3, 5}));
    closeAll();
    EXPECT_EQ(testing_files::readAll(p).size(), 32u + 64 + 2 + 3 * 8 + 1);
    ASSERT_TRUE(useTable(p, "T"));
    EXPECT_EQ(visibleNumbers(*table("T")), (std::vector<int>{2, 3, 5}));
    ASSERT_TRUE(table("T")->zap());
    EXPECT_EQ(table("T")->recCount(), 0u);
    EXPECT_TRUE(table("T")->eof());
    closeAll();
    EXPECT_EQ(testing_files::readAll(p).size(), 32u + 64 + 2 + 1);

    ASSERT_TRUE(useTable(p, "T", false));
    EXPECT_FALSE(table("T")->pack()) << "packing needs exclusive use";
    EXPECT_FALSE(table("T")->zap());
}

struct Stopped {};

// A pack written beside the table and renamed over it: stopped at any step (as a program killed there), the
// table stays whole as it was; done, the table keeps its exclusive opening and its lock, under its new file.
TEST_F(TableStore, APackStoppedAtAnyStepLeavesTheTableWhole) {
    const std::string p = path("pcg.set");
    for (int stopAt = 1;; ++stopAt) {
        Table* t = numbers(p, 4);
        ASSERT_TRUE(t->lock());
        t->go(2);
        t->deleteRecord();
        const std::string before = testing_files::readAll(p);
        int seen = 0;
        setFileWriteHook([&](const std::string&, FileWriteStep) {
            if (++seen == stopAt) throw Stopped{};
        });
        bool stopped = false;
        try {
            EXPECT_TRUE(t->pack());
        } catch (const Stopped&) {
            stopped = true;
        }
        setFileWriteHook(nullptr);
        if (!stopped) {
            EXPECT_EQ(visibleNumbers(*t), (std::vector<int>{1, 3, 4}));
            // Still exclusive and locked: no other opening, and the new file takes no other lock.
            EXPECT_FALSE(useTable(p, "OTHER", false));
            const int fd = ::open(p.c_str(), O_RDWR | O_CLOEXEC);
            struct flock probe {};
            probe.l_type = F_WRLCK;
            probe.l_whence = SEEK_SET;
            ASSERT_EQ(::fcntl(fd, F_OFD_GETLK, &probe), 0);
            EXPECT_NE(probe.l_type, F_UNLCK);
            ::close(fd);
            EXPECT_FALSE(useTable(path("./pcg.set"), "SAME", true)) << "the same table under another spelling";
            closeAll();
            ASSERT_TRUE(useTable(p, "T"));
            EXPECT_EQ(visibleNumbers(*table("T")), (std::vector<int>{1, 3, 4}));
            closeAll();
            break;
        }
        closeAll();
        EXPECT_EQ(testing_files::readAll(p), before) << "stopped at step " << stopAt;
        ASSERT_TRUE(useTable(p, "T"));
        EXPECT_EQ(visibleNumbers(*table("T")), (std::vector<int>{1, 2, 3, 4}));
        closeAll();
        for (const auto& e : fs::directory_iterator(dir_))
            EXPECT_FALSE(isReplacementTemporary(e.path().filename().string())) << "stopped at step " << stopAt;
        ASSERT_LT(stopAt, 20);
    }
}

// A table whose header cannot be written (a full disk, a file-size limit) is not left behind as an empty file.
TEST_F(TableStore, ATableWhoseHeaderCannotBeWrittenIsRemoved) {
    bool created = true;
    {
        const testing_files::FileSizeLimit limit(100);
        created = createTable(path("CADET_01.mvr"), logFields());
    }
    EXPECT_FALSE(created);
    EXPECT_NE(lastError().find("File too large"), std::string::npos) << lastError();
    EXPECT_FALSE(fs::exists(path("CADET_01.mvr")));
}

TEST_F(TableStore, AppendFromMatchesNamesAndSkipsDeleted) {
    const std::string src = path("member.erc");
    ASSERT_TRUE(createTable(src, {{"extra", 'C', 3}, {"v_sh", 'N', 4, 1}, {"EXES_", 'C', 6}, {"ID_EXES", 'N', 2}}));
    ASSERT_TRUE(useTable(src, "SRC"));
    Table* s = table("SRC");
    const char* titles[] = {"first", "gone", "third"};
    for (int i = 0; i < 3; ++i) {
        s->appendBlank();
        s->set("EXES_", std::string(titles[i]));
        s->set("V_SH", 10.0 + i);
        s->set("ID_EXES", 1.0);
        s->set("EXTRA", std::string("xyz"));
    }
    s->go(2);
    s->deleteRecord();
    closeTable("SRC");

    ASSERT_TRUE(createTable("mem:A", {{"ID_EXES", 'C', 10}, {"EXES_", 'C', 4}, {"V_SH", 'N', 2}, {"OK", 'L', 1}}));
    ASSERT_TRUE(useTable("mem:A", "EXES"));
    Table* t = table("EXES");
    ASSERT_TRUE(t->appendFrom(src)) << lastError();
    ASSERT_EQ(t->recCount(), 2u);
    EXPECT_EQ(t->recNo(), 1u);
    EXPECT_EQ(t->get("EXES_"), Value(std::string("firs")));
    EXPECT_EQ(t->get("V_SH"), Value(10.0));
    EXPECT_EQ(t->get("ID_EXES"), Value(std::string(10, ' '))) << "a field of another kind stays blank";
    EXPECT_EQ(t->get("OK"), Value(false));
    t->skip();
    EXPECT_EQ(t->get("EXES_"), Value(std::string("thir")));
    EXPECT_EQ(t->get("V_SH"), Value(12.0));

    // From an in-memory table too; a missing source is an error.
    ASSERT_TRUE(createTable("mem:B", {{"v_sh", 'N', 3}}));
    ASSERT_TRUE(useTable("mem:B", "B"));
    ASSERT_TRUE(table("B")->appendFrom("mem:A"));
    EXPECT_EQ(table("B")->recCount(), 2u);
    EXPECT_FALSE(table("B")->appendFrom(path("missing.erc")));
    EXPECT_FALSE(table("B")->appendFrom("mem:B")) << "not into itself";

    // A value too wide for the receiving field stops with an error.
    ASSERT_TRUE(createTable("mem:SRC", {{"V_SH", 'N', 5}}));
    ASSERT_TRUE(useTable("mem:SRC", "SRC"));
    table("SRC")->appendBlank();
    table("SRC")->set("V_SH", 7.0);
    table("SRC")->appendBlank();
    table("SRC")->set("V_SH", 12345.0);
    EXPECT_FALSE(t->appendFrom("mem:SRC"));
    EXPECT_EQ(t->recCount(), 3u);
}

TEST_F(TableStore, InMemoryTablesLiveUntilDeleted) {
    Table* t = numbers("mem:test.dbf", 3);
    EXPECT_EQ(t->alias(), "T");
    EXPECT_TRUE(t->trailingBytes().empty());
    EXPECT_FALSE(deleteTableFile("mem:test.dbf")) << "open";
    EXPECT_FALSE(createTable("mem:TEST.DBF", {{"X", 'C', 1}})) << "open";
    closeAll();
    ASSERT_TRUE(useTable("MEM:Test.dbf", "")) << "names ignore case";
    EXPECT_EQ(table("TEST")->recCount(), 3u) << "default alias from the name";
    closeTable("test");
    EXPECT_EQ(table("TEST"), nullptr);
    EXPECT_TRUE(deleteTableFile("mem:test.dbf"));
    EXPECT_FALSE(useTable("mem:test.dbf", "T"));
    EXPECT_FALSE(deleteTableFile("mem:test.dbf"));
}

TEST_F(TableStore, AliasesAndSelection) {
    numbers("mem:A", 1);
    ASSERT_TRUE(createTable("mem:B", {{"X", 'C', 1}}));
    EXPECT_FALSE(useTable("mem:B", "t")) << "alias in use";
    ASSERT_TRUE(useTable("mem:B", "Other"));
    EXPECT_EQ(selected(), table("OTHER"));
    EXPECT_TRUE(select("t"));
    EXPECT_EQ(selected()->alias(), "T");
    EXPECT_FALSE(select("none"));
    closeTable("T");
    EXPECT_EQ(selected(), nullptr);
    EXPECT_NE(table("other"), nullptr);
}

TEST_F(TableStore, ExclusiveOpeningRefusesEveryOtherOpening) {
    const std::string p = path("pcg.set");
    numbers(p, 1);   // open exclusively under T
    EXPECT_FALSE(useTable(p, "PCG2"));
    EXPECT_FALSE(useTable(p, "PCG3", false));
    EXPECT_FALSE(createTable(p, {{"X", 'C', 1}})) << "an open table is not replaced";

    // Another process is refused as well.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(useTable(p, "OTHER", false) ? 0 : 7);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);

    closeAll();
    ASSERT_TRUE(useTable(p, "S1", false));
    EXPECT_TRUE(useTable(p, "S2", false)) << "shared beside shared";
    EXPECT_FALSE(useTable(p, "X", true));
    closeAll();

    // A lock held by another program refuses our exclusive opening and creation.
    int fd = ::open(p.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(useTable(p, "T"));
    EXPECT_FALSE(createTable(p, {{"X", 'C', 1}}));
    ::close(fd);
    EXPECT_TRUE(useTable(p, "T"));
}

TEST_F(TableStore, RunCutOffKeepsEveryRecordWritten) {
    const std::string p = path("RUN_01.mvr");
    ASSERT_TRUE(createTable(p, logFields()));
    ASSERT_TRUE(useTable(p, "MANEVR"));
    Table* t = table("MANEVR");
    for (int r = 1; r <= 3; ++r) {
        ASSERT_TRUE(t->appendBlank());
        ASSERT_TRUE(t->set("TIME_", std::string("00:00:0") + char('0' + r)));
        ASSERT_TRUE(t->set("DIST_5", r * 1.5));
    }
    // As if the program were killed now: the file as it stands on disk.
    const std::string copy = path("copy.mvr");
    fs::copy_file(p, copy);
    std::string bytes = testing_files::readAll(copy);
    EXPECT_EQ(bytes.size(), 1474u + 3 * 201 + 1);
    EXPECT_EQ(bytes.back(), '\x1A');
    ASSERT_TRUE(useTable(copy, "COPY"));
    Table* c = table("COPY");
    ASSERT_EQ(c->recCount(), 3u);
    c->go(3);
    EXPECT_EQ(c->get("TIME_"), Value(std::string("00:00:03")));
    EXPECT_EQ(c->get("DIST_5"), Value(4.5));
    closeTable("COPY");

    // Killed in the middle of an append: the header counts a record the file
    // holds only half of; the complete ones are read.
    bytes = bytes.substr(0, 1474 + 2 * 201 + 50);
    bytes[4] = 3;
    testing_files::writeAll(copy, bytes);
    ASSERT_TRUE(useTable(copy, "COPY"));
    EXPECT_EQ(table("COPY")->recCount(), 2u);
    ASSERT_TRUE(table("COPY")->appendBlank()) << "and writing goes on over the torn record";
    closeTable("COPY");
    EXPECT_EQ(testing_files::readAll(copy).size(), 1474u + 3 * 201 + 1);
}

TEST_F(TableStore, DamagedFilesAreRefused) {
    const std::string p = path("bad.dbf");
    ASSERT_TRUE(createTable(p, {{"A", 'C', 4}, {"B", 'N', 3}}));
    ASSERT_TRUE(useTable(p, "T"));
    table("T")->appendBlank();
    closeAll();
    const std::string good = testing_files::readAll(p);
    auto patched = [&](std::size_t at, char c) { std::string b = good; b[at] = c; return b; };
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"empty", ""},
        {"short header", good.substr(0, 31)},
        {"descriptors past the end", good.substr(0, 70)},
        {"header length past the end", patched(9, 0x40)},
        {"record length disagrees", patched(10, 7)},
        {"header length too short for the fields", patched(8, 60)},
        {"not a table", std::string(200, 'x')},
    };
    for (const Case& c : cases) {
        testing_files::writeAll(p, c.bytes);
        EXPECT_FALSE(useTable(p, "T")) << c.what;
        EXPECT_FALSE(lastError().empty()) << c.what;
        EXPECT_EQ(table("T"), nullptr) << c.what;
    }
    EXPECT_FALSE(useTable(dir_.string(), "T")) << "a folder";
    EXPECT_FALSE(useTable(path("missing.dbf"), "T"));

    // A huge record count on a small file: only what is there.
    std::string big = patched(7, '\x7F');
    testing_files::writeAll(p, big);
    ASSERT_TRUE(useTable(p, "T"));
    EXPECT_EQ(table("T")->recCount(), 1u);
}

TEST_F(TableStore, DeletingTableFiles) {
    const std::string p = path("gone.mvr");
    numbers(p, 1);
    EXPECT_FALSE(deleteTableFile(p)) << "open";
    closeAll();
    EXPECT_TRUE(deleteTableFile(p));
    EXPECT_FALSE(fs::exists(p));
    EXPECT_FALSE(deleteTableFile(p));
}

TEST_F(TableStore, WholeTableLockKeepsOtherLocksOut) {
    const std::string p = path("locked.dbf");
    numbers(p, 2);
    closeAll();
    ASSERT_TRUE(useTable(p, "A", false));
    ASSERT_TRUE(useTable(p, "B", false));
    Table* a = table("A");
    Table* b = table("B");
    ASSERT_TRUE(a->lock()) << lastError();
    EXPECT_TRUE(a->lock()) << "held already";
    EXPECT_FALSE(b->lock()) << "a second opening of the same file";
    EXPECT_FALSE(b->locked());
    a->go(1);
    EXPECT_EQ(std::get<double>(b->get("N")), 1.0) << "others still read";

    // Another program cannot lock it either, and may once it is released.
    auto lockInChild = [&] {
        pid_t child = ::fork();
        if (child == 0) _exit(useTable(p, "OTHER", false) && table("OTHER")->lock() ? 0 : 7);
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(lockInChild(), 7);
    unlockAll();
    EXPECT_FALSE(a->locked());
    EXPECT_EQ(lockInChild(), 0);

    // A record lock another program holds over the file refuses ours until it ends.
    int fd = ::open(p.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &whole), 0);
    EXPECT_FALSE(a->lock());
    ::close(fd);
    EXPECT_TRUE(a->lock());
    closeTable("A");
    EXPECT_TRUE(b->lock()) << "closing releases the lock";

    ASSERT_TRUE(createTable("mem:A", {{"X", 'C', 1}}));
    ASSERT_TRUE(useTable("mem:A", "M"));
    EXPECT_TRUE(table("M")->lock());
    EXPECT_TRUE(table("M")->locked());
}

TEST(TableDates, ShownAsDayMonthYear) {
    EXPECT_EQ(formatDate(Date{2024, 3, 7}), "07.03.2024");
    EXPECT_EQ(formatDate(Date{}), "  .  .    ");
    Date d = today();
    EXPECT_GE(d.year, 2024);
    EXPECT_TRUE(d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= 31);
}

} // namespace
} // namespace tsr
