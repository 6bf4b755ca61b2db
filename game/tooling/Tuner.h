#pragma once
// Fits each level's numbers by self-play. A round plays every level of the
// curve with every player model (headless runs of the game itself, a few at a
// time on separate cores, each on a fresh data folder and its own seed), reads
// the win rates from their balance reports, and moves each level's numbers
// towards the target curve: the novice wins level 1 most of the time and
// about two times in five from level 10 on, the expert nearly always, the idle
// player never. A level the novice wins too often gets a larger zombie goal,
// then more and angrier bots that come sooner; one it loses too often (or the
// expert does) the other way. The fitted numbers are written into the level
// files as the pass's entry of "_passes"; the curve is printed before and
// after.
//   wreckyard --tune --content content --tune-rounds 2 --tune-matches 12 --tune-jobs 6
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Game {

class Tuner {
public:
    struct Options {
        std::string executable;  // the game binary that plays the matches
        std::string contentDir;  // its content; the level files written here
        std::string workDir;     // data folders of the runs
        int levels = 10;         // the curve's length (level 1 the first)
        int matches = 12;        // per level and model, each round
        int rounds = 2;          // fitting rounds before the last measure
        int jobs = 6;            // runs at once
        long long seed = 1;
        float maxMatchSeconds = 180;
        std::vector<std::string> models{"novice", "average", "expert", "idle"};
    };
    /// A level's numbers as the tuner moves them.
    struct Numbers {
        int bots = 3;
        int zombies = 45;
        float minAggressive = 0.3f, maxAggressive = 0.9f;
        float botsStartDelay = 0;  // s
    };
    /// Win rates by level (1 the first) and model.
    using Curve = std::map<int, std::map<std::string, double>>;

    /// The novice's target at a level: 0.8 at level 1 falling evenly to 0.4 at level 10, then 0.4.
    static double NoviceTarget(int level);
    static constexpr double EXPERT_FLOOR = 0.8;
    /// One step of the fit: the numbers moved by how far the level's rates are from the targets.
    static Numbers Adjust(const Numbers& now, int level, double novice, double expert);

    explicit Tuner(Options options, std::FILE* out = stdout) : _o(std::move(options)), _out(out) {}
    /// Measures, fits, writes the level files, measures again; 0 on success.
    int Run();

private:
    Curve Measure(int round);
    void Print(const char* title, const Curve& curve) const;
    bool ReadNumbers();
    bool WriteNumbers() const;
    std::string LevelFile(int arena) const;

    Options _o;
    std::FILE* _out;
    int _arenas = 0;                    // level files in the list
    std::map<int, Numbers> _numbers;    // by level (1 the first)
};

}  // namespace Game
