// Stores the game may not write: a file of a newer layout is left as it is,
// a read-only folder still shows its progress and keeps nothing, one process
// holds a data folder at a time, and only damage (never a busy file or a full
// disk) lets a file be moved aside.
#include "engine/prefs/DatabaseFault.h"
#include "engine/prefs/FolderLock.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsTransaction.h"

#include "engine/log/LogCapture.h"
#include "tests/engine/prefs/PrefsTestDir.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

using Engine::LogCapture;
using Engine::LogLevel;
using Engine::PrefsStore;
namespace fs = std::filesystem;

namespace {

int UserVersion(const fs::path& file) {
    sqlite3* db = nullptr;
    int version = -1;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            version = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return version;
}

void SetUserVersion(const fs::path& file, int version) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(version)).c_str(), nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

}  // namespace

// The layout is recorded in every store written, an old one (none recorded)
// takes the current number, and a newer one is refused before anything is
// written: every write of this build would mean something else to it.
TEST(PrefsStoreLayout, ANewerLayoutIsRefusedAndLeftByteForByte) {
    PrefsTestDir dir;
    const auto file = dir / "prefs.sqlite";
    PrefsStore::Open(file)->SetInt("saved_level_num", 4);
    EXPECT_EQ(UserVersion(file), PrefsStore::LAYOUT_VERSION);
    SetUserVersion(file, 0);
    EXPECT_EQ(PrefsStore::Open(file)->GetInt("saved_level_num"), 4) << "a store from before layouts were recorded";
    EXPECT_EQ(UserVersion(file), PrefsStore::LAYOUT_VERSION);

    SetUserVersion(file, PrefsStore::LAYOUT_VERSION + 1);
    const std::string before = PrefsTestDir::Read(file);
    {
        LogCapture log;
        auto store = PrefsStore::Open(file);
        EXPECT_TRUE(store->IsNewerLayout());
        EXPECT_FALSE(store->KeepsWrites());
        EXPECT_FALSE(store->HasKey("saved_level_num")) << "nothing is read from it either";
        store->SetInt("saved_level_num", 9);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "newer than the layout 1 this build knows")) << log.Lines().size();
    }
    EXPECT_EQ(PrefsTestDir::Read(file), before);
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite-wal"));
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite.corrupt-1"));
    std::string error;
    EXPECT_EQ(PrefsStore::OpenReadOnly(file, &error), nullptr);
    EXPECT_NE(error.find("newer"), std::string::npos) << error;
    EXPECT_EQ(PrefsTestDir::Read(file), before);
}

namespace {

/// This process, root or not, loses the right to write where the permissions say no.
void LoseFileOverrides() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) return;
    // access() weighs a root process's permitted set: both go.
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        data[cap / 32].effective &= ~(1u << (cap % 32));
        data[cap / 32].permitted &= ~(1u << (cap % 32));
        data[cap / 32].inheritable &= ~(1u << (cap % 32));
    }
    syscall(SYS_capset, &header, data);
}

/// Runs `check` in a child that cannot write `folder` (made read-only for it); its
/// problems, one a line, fail the test. False when this machine cannot take the
/// right to write away (the caller skips).
bool InReadOnlyFolder(const fs::path& folder, const std::function<std::string()>& check) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    int pipe[2];
    if (::pipe(pipe) != 0) return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        LoseFileOverrides();
        const std::string problems = ::access(folder.c_str(), W_OK) == 0 ? std::string("\x01") : check();
        if (!problems.empty()) (void)!::write(pipe[1], problems.data(), problems.size());
        std::_Exit(0);
    }
    ::close(pipe[1]);
    std::string problems;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) problems.append(buffer, static_cast<size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    if (problems == "\x01") return false;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with status " << status;
    EXPECT_EQ(problems, "");
    return true;
}

}  // namespace

// A WAL store needs its -shm file even to be read: in a folder that cannot be
// written the store is read read-only (immutable when no -shm can be had), the
// progress shows, the game writes to a copy in memory, and the file is left as it was.
TEST(PrefsStoreReadOnlyFolder, TheProgressShowsAndNothingIsKept) {
    struct Case {
        const char* name;
        bool openWriter;  // a writer killed mid-run: its -wal and -shm are still there
    } cases[] = {{"a store closed cleanly", false}, {"a store left with its write-ahead log", true}};
    for (const Case& c : cases) {
        PrefsTestDir dir;
        const auto folder = dir / "data";
        const auto file = folder / "prefs.sqlite";
        auto writer = PrefsStore::Open(file);
        writer->SetFloat("Currency_Soft", 120);
        writer->SetString("current_skin", "van");
        if (!c.openWriter) {
            writer.reset();
        } else {
            // What a kill leaves: the files as they are while the writer still runs.
            for (const char* suffix : {"", "-wal", "-shm"}) fs::copy_file(folder / ("prefs.sqlite" + std::string(suffix)), dir / ("copy" + std::string(suffix)));
            writer.reset();
            for (const char* suffix : {"", "-wal", "-shm"}) fs::rename(dir / ("copy" + std::string(suffix)), folder / ("prefs.sqlite" + std::string(suffix)));
            ASSERT_TRUE(fs::exists(folder / "prefs.sqlite-wal")) << c.name;
        }
        const std::string before = PrefsTestDir::Read(file);
        const bool made = InReadOnlyFolder(folder, [&]() -> std::string {
            std::string problems;
            auto expect = [&](bool ok, const std::string& what) { if (!ok) problems += what + "\n"; };
            LogCapture log(false);
            auto store = PrefsStore::Open(file);
            expect(!store->KeepsWrites(), "the store says it keeps writes");
            expect(store->GetFloat("Currency_Soft") == 120, "coins " + std::to_string(store->GetFloat("Currency_Soft")));
            expect(store->GetString("current_skin") == "van", "skin '" + store->GetString("current_skin") + "'");
            expect(log.Contains(LogLevel::Warning, "nothing of this run will be kept"), "no warning that nothing is kept");
            expect(store->SetFloat("Currency_Soft", 130) && store->GetFloat("Currency_Soft") == 130, "the run cannot play on");
            std::string error;
            auto shown = PrefsStore::OpenReadOnly(file, &error);
            expect(shown && shown->GetFloat("Currency_Soft") == 120, "--show-save cannot read it: " + error);
            expect(PrefsTestDir::Read(file) == before, "the file changed");
            return problems;
        });
        if (!made) GTEST_SKIP() << "this process keeps the right to write a read-only folder";
    }
}

// One process per folder: a second lock on the same file is refused while the
// first is held, and taken once it is gone.
TEST(FolderLock, OneHolderAtATime) {
    PrefsTestDir dir;
    const auto file = dir / "game.lock";
    auto first = std::make_unique<Engine::FolderLock>(file);
    ASSERT_TRUE(first->IsHeld()) << first->Reason();
    Engine::FolderLock second(file);
    EXPECT_EQ(second.GetState(), Engine::FolderLock::State::InUse);
    EXPECT_FALSE(second.Reason().empty());
    first.reset();
    Engine::FolderLock third(file);
    EXPECT_TRUE(third.IsHeld()) << third.Reason();
    Engine::FolderLock nowhere(dir / "missing" / "game.lock");
    EXPECT_EQ(nowhere.GetState(), Engine::FolderLock::State::Unavailable);
}

// What is written inside a transaction is announced once it ends: the store
// says when, and whether it landed.
TEST(PrefsStore, TheEndOfTheOutermostTransactionIsAnnouncedWithItsOutcome) {
    PrefsTestDir dir;
    auto store = PrefsStore::Open(dir / "prefs.sqlite");
    std::vector<std::string> heard;
    auto sub = store->TransactionEnded.Subscribe([&](bool landed) {
        heard.push_back(std::string(landed ? "landed" : "lost") + (store->InTransaction() ? " inside" : ""));
    });
    EXPECT_FALSE(store->InTransaction());
    {
        Engine::PrefsTransaction outer(store.get());
        EXPECT_TRUE(store->InTransaction());
        { Engine::PrefsTransaction inner(store.get()); store->SetInt("a", 1); }
        EXPECT_TRUE(heard.empty()) << "an inner end lands nothing";
    }
    {
        LogCapture log(false);
        Engine::PrefsTransaction failing(store.get());
        store->SimulateFailureForTest(true);
        store->SetInt("b", 1);
        store->SimulateFailureForTest(false);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"landed", "lost"}));
}

// Only a file that is not a usable database of ours is damage: a busy or
// locked file, an I/O error, a full disk or a missing permission is the
// place's fault, and a store that moved the file aside for it would lose it.
TEST(DatabaseFault, OnlyAFileThatIsNotOursIsDamage) {
    struct Case {
        int code;
        bool damage;
    } cases[] = {
        {SQLITE_NOTADB, true},        {SQLITE_CORRUPT, true},     {SQLITE_CORRUPT_INDEX, true},
        {SQLITE_SCHEMA, true},        {SQLITE_BUSY, false},       {SQLITE_BUSY_SNAPSHOT, false},
        {SQLITE_LOCKED, false},       {SQLITE_IOERR, false},      {SQLITE_IOERR_SHORT_READ, false},
        {SQLITE_FULL, false},         {SQLITE_CANTOPEN, false},   {SQLITE_READONLY, false},
        {SQLITE_PERM, false},         {SQLITE_NOMEM, false},      {SQLITE_READONLY_CANTINIT, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::DatabaseFault::IsDamage(c.code), c.damage) << sqlite3_errstr(c.code);
}
