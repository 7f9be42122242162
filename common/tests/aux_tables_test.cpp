// LOCKTABLE against a table another program holds locked; IDONLAST on the last record, deleted or not.
#include "common/aux_tables.h"

#include "platform/cp1251.h"
#include "platform/table_store.h"
#include "platform/testing/test_files.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace tsr {
namespace {

using testing_files::TempFolder;

// Another program that holds one table locked until it is told to let go.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& path)
    {
        int up[2], down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(up[0]);
            ::close(down[1]);
            const char ok = useTable(path, "HOLD", false) && table("HOLD")->lock() ? 'y' : 'n';
            (void)!::write(up[1], &ok, 1);
            char c;
            (void)!::read(down[0], &c, 1);  // returns when the parent closes its end
            _exit(0);
        }
        ::close(up[1]);
        ::close(down[0]);
        toChild_ = down[1];
        char ok = 'n';
        holding_ = ::read(up[0], &ok, 1) == 1 && ok == 'y';
        ::close(up[0]);
    }
    ~OtherProgram() { letGo(); }
    bool holding() const { return holding_; }
    void letGo()
    {
        if (toChild_ < 0) return;
        ::close(toChild_);
        toChild_ = -1;
        ::waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    bool holding_ = false;
};

class LockTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"free.dbf", "held.dbf"}) {
            const std::string p = (dir_ / name).string();
            ASSERT_TRUE(createTable(p, {{"ID_", 'C', 5}})) << lastError();
            ASSERT_TRUE(useTable(p, "", false)) << lastError();
        }
    }
    void TearDown() override
    {
        closeAll();
        setLockRefusalNotice({});
    }
    std::string held() const { return (dir_ / "held.dbf").string(); }

    TempFolder dir_{"tsr_locktable"};
};

TEST_F(LockTable, FiveTriesThenTheRefusalAndNothingStaysLocked)
{
    OtherProgram other(held());
    ASSERT_TRUE(other.holding());
    std::vector<int> pauses;
    std::vector<std::string> shown;
    const LockRetry how{[&](const std::string& m) { shown.push_back(m); }, [&](int ms) { pauses.push_back(ms); }};
    EXPECT_FALSE(LOCKTABLE({"FREE", "HELD"}, 5, how));
    EXPECT_EQ(pauses, std::vector<int>(5, 100));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(cp1251ToUtf8(shown[0]), "Операция заблокирована другим пользователем. Повторите!");
    EXPECT_FALSE(table("FREE")->locked()) << "the lock of the first table was released";
    EXPECT_FALSE(table("HELD")->locked());
}

TEST_F(LockTable, TheRegisteredNoticeShowsTheRefusal)
{
    OtherProgram other(held());
    ASSERT_TRUE(other.holding());
    int notices = 0;
    setLockRefusalNotice([&](const std::string&) { ++notices; });
    EXPECT_FALSE(LOCKTABLE({"HELD"}));
    EXPECT_EQ(notices, 1);
}

TEST_F(LockTable, SucceedsOnceTheOtherProgramLetsGo)
{
    OtherProgram other(held());
    ASSERT_TRUE(other.holding());
    int pauses = 0, notices = 0;
    const LockRetry how{[&](const std::string&) { ++notices; }, [&](int) {
                            if (++pauses == 2) other.letGo();
                        }};
    EXPECT_TRUE(LOCKTABLE({"FREE", "HELD"}, 5, how));
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(table("FREE")->locked() && table("HELD")->locked()) << "the tables stay locked";
    unlockAll();
    EXPECT_FALSE(table("HELD")->locked());
}

TEST_F(LockTable, AnAliasWithoutTableIsRefused)
{
    int notices = 0;
    EXPECT_FALSE(LOCKTABLE({"FREE", "NONE"}, 2, {[&](const std::string&) { ++notices; }, [](int) {}}));
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(table("FREE")->locked());
    EXPECT_TRUE(LOCKTABLE({"FREE"}, 1, {[&](const std::string&) { ++notices; }, [](int) {}}));
}

class IdOnLast : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(createTable("mem:IDS", {{"ID_", 'C', 5}, {"NAME", 'C', 4}}));
        ASSERT_TRUE(useTable("mem:IDS", "IDS"));
        t_ = table("IDS");
    }
    void TearDown() override
    {
        closeAll();
        deleteTableFile("mem:IDS");
        setHideDeleted(false);
    }
    void add(const std::string& id, bool deleted = false)
    {
        ASSERT_TRUE(t_->appendBlank());
        ASSERT_TRUE(t_->set("ID_", id));
        if (deleted) {
            ASSERT_TRUE(t_->deleteRecord());
        }
    }
    Table* t_ = nullptr;
};

TEST_F(IdOnLast, EmptyTableGivesOne)
{
    EXPECT_EQ(IDONLAST("IDS", 5), "00001");
    EXPECT_EQ(IDONLAST("ids", 1), "1");
}

TEST_F(IdOnLast, NextAfterTheLastRecordWhetherDeletedOrNot)
{
    struct Case { std::vector<std::string> ids; bool lastDeleted; int width; const char* next; };
    const Case cases[] = {
        {{"00007", "00041"}, false, 5, "00042"},
        {{"00007", "00041"}, true, 5, "00042"},
        {{"00041", "00003"}, false, 5, "00004"},  // the last record, not the largest number
        {{"00041", "     "}, false, 5, "00001"},  // blank field
        {{"  7ab"}, false, 5, "00008"},           // the leading number only
        {{"00041"}, false, 3, "042"},
        {{"99999"}, false, 5, "*****"},
        {{"00041"}, false, 1, "*"},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        for (std::size_t i = 0; i < c.ids.size(); ++i) add(c.ids[i], c.lastDeleted && i + 1 == c.ids.size());
        for (bool hide : {false, true}) {
            setHideDeleted(hide);
            EXPECT_EQ(IDONLAST("IDS", c.width), c.next) << c.ids.back() << " hide " << hide;
            EXPECT_EQ(hideDeleted(), hide) << "the program-wide setting is back";
            EXPECT_EQ(t_->recNo(), c.ids.size()) << "stands on the last record";
        }
    }
}

TEST_F(IdOnLast, RefusesAMissingTableOrField)
{
    EXPECT_EQ(IDONLAST("NONE", 5), std::nullopt);
    ASSERT_TRUE(createTable("mem:NOID", {{"NAME", 'C', 4}}));
    ASSERT_TRUE(useTable("mem:NOID", "NOID"));
    EXPECT_EQ(IDONLAST("NOID", 5), std::nullopt);
    closeTable("NOID");
    deleteTableFile("mem:NOID");
}

} // namespace
} // namespace tsr
