#pragma once
// A step a user waits on, timed at a smaller and a larger size: at each size its median processor
// and wall time beside its goal there, and how its processor time grows from the smaller size to
// the larger beside how the size grows (linear growth: the time grows no faster than the size).
// The benchmarks add their times as they run; the program prints every step at its end.

#include "CpuAndWall.h"
#include "CommandTimes.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

class GrowthFigures
{
public:
    // The time of one run of the step at a size of units (rows, records: unitName), whose goal
    // there is at most goalSeconds of processor time and of wall time.
    static void Add(const std::string& step, const std::string& size, double units, const char* unitName,
                    double goalSeconds, CpuAndWall time)
    {
        Step& found = Find(step);
        found.unit = unitName;
        auto at = std::find_if(found.sizes.begin(), found.sizes.end(), [&](const Size& s) { return s.name == size; });
        if (at == found.sizes.end())
            at = found.sizes.insert(found.sizes.end(), {size, units, goalSeconds, {}});
        at->times.push_back(time);
    }

    static void Print()
    {
        for (const Step& step : Steps())
        {
            const char* unitName = step.unit.c_str();
            std::printf("\n%s:\n", step.name.c_str());
            for (const Size& size : step.sizes)
            {
                const CpuAndWall median = CommandTimes::MedianOf(size.times);
                const bool met = median.cpu <= size.goal && median.wall <= size.goal;
                std::printf("  %-48s median of %zu: CPU %9.1f ms, wall %9.1f ms; goal %6.0f ms: %s\n",
                            (size.name + " (" + std::to_string(long(size.units)) + " " + unitName + ")").c_str(),
                            size.times.size(), median.cpu * 1e3, median.wall * 1e3, size.goal * 1e3,
                            met ? "met" : "NOT MET");
            }
            for (std::size_t i = 1; i < step.sizes.size(); ++i)
            {
                const Size& smaller = step.sizes[i - 1];
                const Size& larger = step.sizes[i];
                const double cpu = CommandTimes::MedianOf(smaller.times).cpu;
                const double growth = cpu > 0 ? CommandTimes::MedianOf(larger.times).cpu / cpu : 0;
                const double sizeGrowth = larger.units / smaller.units;
                std::printf("  growth from %s to %s: CPU x%.2f for %s x%.2f, %s\n", smaller.name.c_str(),
                            larger.name.c_str(), growth, unitName, sizeGrowth,
                            growth <= 1.25 * sizeGrowth ? "linear or better" : "FASTER THAN LINEAR");
            }
        }
    }

private:
    struct Size
    {
        std::string name;
        double units = 0;
        double goal = 0;
        std::vector<CpuAndWall> times;
    };
    struct Step
    {
        std::string name;
        std::string unit;
        std::vector<Size> sizes;
    };
    static std::vector<Step>& Steps()
    {
        static std::vector<Step> steps;
        return steps;
    }
    static Step& Find(const std::string& name)
    {
        std::vector<Step>& steps = Steps();
        auto at = std::find_if(steps.begin(), steps.end(), [&](const Step& s) { return s.name == name; });
        return at != steps.end() ? *at : steps.emplace_back(Step{name, {}, {}});
    }
};
