#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace nimbrel::bench {

// One figure beside its baseline. The machine's speed drifts, so the two are
// measured in alternating rounds and compared round by round; the median ratio
// is what counts against the target.
struct Rounds {
    std::vector<double> figure;   // higher is better (for example MB/s)
    std::vector<double> baseline;
};

inline double medianRatio(const Rounds& rounds)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(rounds.figure.size(), rounds.baseline.size()); ++i)
        ratios.push_back(rounds.baseline[i] > 0 ? rounds.figure[i] / rounds.baseline[i] : 0);
    if (ratios.empty())
        return 0;
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Prints "name  figure unit  baseline unit  ratio  target  ok|MISS"; returns whether the target holds.
inline bool report(const std::string& name, const std::string& unit, const Rounds& rounds, double targetRatio)
{
    const double ratio = medianRatio(rounds);
    const bool ok = ratio >= targetRatio;
    std::printf("%-40s %10.1f %-5s baseline %10.1f %-5s ratio %5.2f  target >= %4.2f  %s\n", name.c_str(),
                median(rounds.figure), unit.c_str(), median(rounds.baseline), unit.c_str(), ratio, targetRatio,
                ok ? "ok" : "MISS");
    std::fflush(stdout);
    return ok;
}

// For figures where lower is better (a time, a size): the median of the
// per-round figure/baseline ratios must stay at or below the target.
inline bool reportAtMost(const std::string& name, const std::string& unit, const Rounds& rounds, double targetRatio)
{
    const double ratio = medianRatio(rounds);
    const bool ok = ratio > 0 && ratio <= targetRatio;
    std::printf("%-40s %10.1f %-5s baseline %10.1f %-5s ratio %5.2f  target <= %4.2f  %s\n", name.c_str(),
                median(rounds.figure), unit.c_str(), median(rounds.baseline), unit.c_str(), ratio, targetRatio,
                ok ? "ok" : "MISS");
    std::fflush(stdout);
    return ok;
}

// A figure shown beside another baseline for comparison, with no target of its own.
inline void reportBeside(const std::string& name, const std::string& unit, const Rounds& rounds)
{
    std::printf("%-40s %10.1f %-5s baseline %10.1f %-5s ratio %5.2f  (no target)\n", name.c_str(),
                median(rounds.figure), unit.c_str(), median(rounds.baseline), unit.c_str(), medianRatio(rounds));
    std::fflush(stdout);
}

} // namespace nimbrel::bench
