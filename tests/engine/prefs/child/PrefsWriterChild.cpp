// Writes the plan of WritePlan.h into the store named on the command line
// forever, and after each write returns reports its number as one line on
// file descriptor 3. The durability test kills it with SIGKILL.
#include "tests/engine/prefs/child/WritePlan.h"

#include "engine/log/Log.h"

#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s STORE_FILE\n", argv[0]);
        return 2;
    }
    auto store = Engine::PrefsStore::Open(argv[1]);
    if (store->IsInMemory()) return 3;
    for (long w = 0;; ++w) {
        int key = static_cast<int>(w % WritePlan::KEYS);
        int round = static_cast<int>(w / WritePlan::KEYS) + 1;
        if (!WritePlan::Write(*store, round, key)) return 4;
        std::string ack = std::to_string(w) + "\n";
        if (write(3, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) return 5;
    }
}
