#pragma once
// The figures a benchmark program measured, kept by name so that, once every
// benchmark has run, the program prints each goal beside its figure: a ratio
// of two loads (the median of each over its repetitions) or a figure alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace Bench {

class Goals {
public:
    /// One repetition's figure under `name`.
    static void Record(const std::string& name, double value) { Figures()[name].push_back(value); }
    /// The median of the figures under `name`, or a negative number when none ran.
    static double Median(const std::string& name) {
        auto it = Figures().find(name);
        if (it == Figures().end() || it->second.empty()) return -1;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    /// "goal  <what>: <num / den> (goal <= <limit>)", with the range over the repetitions' pairs.
    static void PrintRatio(const char* what, const std::string& num, const std::string& den, double limit) {
        const double n = Median(num), d = Median(den);
        if (n < 0 || d <= 0) return;  // filtered out
        const auto& a = Figures()[num];
        const auto& b = Figures()[den];
        double lo = 1e300, hi = 0;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            lo = std::min(lo, a[i] / b[i]);
            hi = std::max(hi, a[i] / b[i]);
        }
        std::printf("goal  %-48s %6.2fx  (%.2f-%.2f; goal <= %.2fx)  %s\n", what, n / d, lo, hi, limit,
                    n / d <= limit ? "met" : "not met");
    }
    /// "goal  <what>: <figure> <unit> (goal <= <limit>)".
    static void PrintFigure(const char* what, const std::string& name, double limit, const char* unit) {
        const double v = Median(name);
        if (v < 0) return;
        const auto& all = Figures()[name];
        std::printf("goal  %-48s %7.3f %s  (%.3f-%.3f; goal <= %.3f %s)  %s\n", what, v, unit,
                    *std::min_element(all.begin(), all.end()), *std::max_element(all.begin(), all.end()), limit,
                    unit, v <= limit ? "met" : "not met");
    }

private:
    static std::map<std::string, std::vector<double>>& Figures() {
        static std::map<std::string, std::vector<double>> figures;
        return figures;
    }
};

}  // namespace Bench
