// Every write is durable at once: a writer process killed with SIGKILL in the
// middle of a run of writes leaves a store that opens cleanly and holds every
// write it was told had succeeded, plus at most the one write in flight.
#include "engine/prefs/PrefsStore.h"

#include "engine/log/LogCapture.h"
#include "tests/engine/prefs/PrefsTestDir.h"
#include "tests/engine/prefs/child/WritePlan.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

using Engine::LogCapture;
using Engine::PrefsStore;

namespace {

const std::string WRITER = std::string(WY_BIN_DIR) + "/prefs-writer-child";

/// The writer process and the read end of its acknowledgements.
class Writer {
public:
    explicit Writer(const std::filesystem::path& file) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        std::string fileArg = file.string();
        char* argv[] = {const_cast<char*>(WRITER.c_str()), fileArg.data(), nullptr};
        _pid = fork();
        if (_pid == 0) {
            // Only async-signal-safe calls between fork and exec.
            if (dup2(fds[1], 3) < 0) _exit(120);
            execv(argv[0], argv);
            _exit(121);
        }
        close(fds[1]);
        _fd = fds[0];
    }
    ~Writer() {
        if (_pid > 0 && !_reaped) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
        if (_fd >= 0) close(_fd);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool Started() const { return _pid > 0 && _fd >= 0; }

    /// Reads acknowledgements until `count` writes are reported; false when the writer stops or stalls.
    bool WaitForWrites(long count) {
        while (_acked + 1 < count) {
            pollfd p{_fd, POLLIN, 0};
            if (poll(&p, 1, 10000) <= 0 || !ReadSome()) return false;
        }
        return true;
    }

    /// Kills the writer, then reads what it acknowledged before it died. Returns the wait status.
    int Kill() {
        kill(_pid, SIGKILL);
        int status = 0;
        waitpid(_pid, &status, 0);
        _reaped = true;
        while (ReadSome()) {
        }
        return status;
    }

    /// Number of the last write the writer reported done (-1: none).
    long LastAcknowledged() const { return _acked; }

private:
    bool ReadSome() {
        char buffer[4096];
        ssize_t n = read(_fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n') {
                _acked = std::stol(_line);
                _line.clear();
            } else {
                _line += buffer[i];
            }
        }
        return true;
    }

    pid_t _pid = -1;
    int _fd = -1;
    bool _reaped = false;
    long _acked = -1;
    std::string _line;
};

/// Round of the last of writes 0..last that went to key (0: none did).
int RoundAfter(long last, int key) {
    if (last < key) return 0;
    long w = last - (last - key) % WritePlan::KEYS;
    return static_cast<int>(w / WritePlan::KEYS) + 1;
}

}  // namespace

TEST(PrefsStoreDurability, KilledWriterLeavesEveryKeyWithItsOldOrNewValue) {
    ASSERT_TRUE(std::filesystem::exists(WRITER)) << WRITER;
    PrefsTestDir dir;
    // Kill points spread over runs of writes long enough to cross the
    // write-ahead log's automatic checkpoints.
    for (long target : {1L, 37L, 250L, 777L, 1500L, 3001L}) {
        SCOPED_TRACE("killed after " + std::to_string(target) + " acknowledged writes");
        const auto file = dir / ("prefs-" + std::to_string(target) + ".sqlite");
        {
            auto store = PrefsStore::Open(file);
            for (int key = 0; key < WritePlan::KEYS; ++key) ASSERT_TRUE(WritePlan::Write(*store, 0, key));
        }
        Writer writer(file);
        ASSERT_TRUE(writer.Started());
        ASSERT_TRUE(writer.WaitForWrites(target)) << "the writer stopped after " << writer.LastAcknowledged();
        int status = writer.Kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        const long acked = writer.LastAcknowledged();
        const long inFlight = acked + 1;

        LogCapture log;
        auto store = PrefsStore::Open(file);
        EXPECT_FALSE(store->IsInMemory());
        EXPECT_EQ(log.Lines().size(), 0u) << log.Lines().front().text;
        for (int key = 0; key < WritePlan::KEYS; ++key) {
            SCOPED_TRACE(WritePlan::KeyName(key));
            const int done = RoundAfter(acked, key);
            if (inFlight % WritePlan::KEYS == key) {
                const int next = RoundAfter(inFlight, key);
                EXPECT_TRUE(WritePlan::Holds(*store, done, key) || WritePlan::Holds(*store, next, key))
                    << "neither round " << done << " nor round " << next;
            } else {
                EXPECT_TRUE(WritePlan::Holds(*store, done, key)) << "expected round " << done;
            }
        }
    }
}
