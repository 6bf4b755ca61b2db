/*
 * SIGTERM only raises a flag, which stays set and is polled through Received.
 */
#include "engine/device/TerminationSignal.h"

#include <csignal>

namespace Engine {
namespace {
volatile std::sig_atomic_t g_received = 0;
extern "C" void OnTerminate(int) { g_received = 1; }
}  // namespace

void TerminationSignal::Install() {
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    // Lets interrupted system calls resume where possible instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
}

bool TerminationSignal::Received() { return g_received != 0; }

}  // namespace Engine
