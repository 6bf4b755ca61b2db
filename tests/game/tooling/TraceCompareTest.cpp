// Where a replayed trace parts from the recorded one.
#include "game/tooling/TraceCompare.h"

#include <gtest/gtest.h>

#include <sstream>

using Game::TraceCompare;

namespace {

// Two streams go in, and out comes either nothing or the first differing line with a time. Most of
// the replayed texts are cut from or added to the recorded one, so changing the recording shifts
// the expected lines and times as well.
TEST(TraceCompare, FindsTheFirstLineThatDiffersAndItsTime) {
    const std::string recorded =
        "{\"t\":0.5,\"frame\":30,\"kind\":\"ui\",\"name\":\"start-clicked\"}\n"
        "{\"t\":2.25,\"frame\":135,\"kind\":\"car_hit\",\"damage\":3}\n"
        "{\"t\":3.0,\"frame\":180,\"kind\":\"zombie\"}\n";
    struct Case {
        const char* name;
        std::string replayed;
        std::set<std::string> ignored;
        // Lines count from 1, which leaves 0 free to mean no difference.
        size_t line;  // 0: the same
        // The recorded line's time where there is one, even if the replayed line is not JSON (0.5)
        // or is absent (3.0). When the replay runs past the recording, only the extra line has a
        // time, hence 4.0.
        double t;
    } cases[] = {
        {"the same", recorded, {}, 0, 0},
        {"fields in another order are the same line",
         "{\"frame\":30,\"t\":0.5,\"kind\":\"ui\",\"name\":\"start-clicked\"}\n" + recorded.substr(recorded.find('\n') + 1), {}, 0, 0},
        {"a value differs", "{\"t\":0.5,\"frame\":30,\"kind\":\"ui\",\"name\":\"start-clicked\"}\n"
                            "{\"t\":2.25,\"frame\":135,\"kind\":\"car_hit\",\"damage\":4}\n", {}, 2, 2.25},
        {"an ignored field may differ", "{\"t\":0.6,\"frame\":36,\"kind\":\"ui\",\"name\":\"start-clicked\"}\n"
                                        "{\"t\":2.3,\"frame\":138,\"kind\":\"car_hit\",\"damage\":3}\n"
                                        "{\"t\":3.1,\"frame\":186,\"kind\":\"zombie\"}\n", {"t", "frame"}, 0, 0},
        {"the replay stops early", recorded.substr(0, recorded.rfind('{')), {}, 3, 3.0},
        {"the replay goes on", recorded + "{\"t\":4,\"kind\":\"zombie\"}\n", {}, 4, 4.0},
        {"a line that is not JSON", "not json\n", {}, 1, 0.5},
    };
    for (const Case& c : cases) {
        // Reading uses a stream up, so each case opens the recording anew.
        std::istringstream a(recorded), b(c.replayed);
        auto d = TraceCompare::FirstDifference(a, b, c.ignored);
        if (c.line == 0) {
            // The message is built only when the expectation fails, that is when d holds a
            // difference, so reading it there is fine.
            EXPECT_FALSE(d) << c.name << ": " << d->Describe();
            continue;
        }
        ASSERT_TRUE(d) << c.name;
        EXPECT_EQ(d->line, c.line) << c.name;
        EXPECT_DOUBLE_EQ(d->t, c.t) << c.name;
        EXPECT_NE(d->Describe().find("line " + std::to_string(c.line)), std::string::npos) << c.name;
    }
}

}  // namespace
