#pragma once
// The system asking the game to end (SIGTERM: a desktop's log-out, `kill`, a
// service manager): once installed, the frame loop sees it and quits as the
// game's own quit request does, after a whole frame, saving nothing half-done.
namespace Engine {

class TerminationSignal {
public:
    /// Catches SIGTERM from now on (once a process; again does nothing).
    static void Install();
    /// True once SIGTERM arrived after Install.
    static bool Received();
};

}  // namespace Engine
