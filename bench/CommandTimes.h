#pragma once
// The times of a benchmark's commands, in processor time and wall time, one an iteration, in the
// order they were first given, printed with their medians: every command but printing marked
// against 100 ms of processor time, which a shared machine's load does not change; a step of a
// command by its slowest time, for a user waits on each time he takes it.

#include "CpuAndWall.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class CommandTimes
{
public:
    void Add(const std::string& command, CpuAndWall seconds)
    {
        auto found = std::find_if(m_commands.begin(), m_commands.end(),
                                  [&command](const Command& c) { return c.name == command; });
        if (found == m_commands.end())
            found = m_commands.insert(m_commands.end(), {command, {}});
        found->seconds.push_back(seconds);
    }
    // Runs the work and keeps its time as the command's.
    void Time(const std::string& command, const std::function<void()>& work) { Add(command, CpuAndWall::Of(work)); }
    // The command's median processor time in seconds; negative when it was not timed.
    double MedianCpu(const std::string& command) const
    {
        for (const Command& c : m_commands)
            if (c.name == command)
                return Median(c.seconds, &CpuAndWall::cpu);
        return -1.0;
    }
    // Each command's median times, headed "Each command of " what. The commands of many presses
    // are not marked: the user waits on each of their steps, which are marked with the steps.
    void Print(const std::string& what, const std::vector<std::string>& manyPresses = {}) const
    {
        std::printf("\nEach command of %s, median of %zu:\n", what.c_str(),
                    m_commands.empty() ? size_t(0) : m_commands.front().seconds.size());
        int over = 0;
        for (const Command& command : m_commands)
        {
            const double cpu = Median(command.seconds, &CpuAndWall::cpu) * 1e3;
            const bool printing = IsPrinting(command.name);
            const bool pressed = std::find(manyPresses.begin(), manyPresses.end(), command.name) != manyPresses.end();
            over += !printing && !pressed && cpu >= 100.0;
            std::printf("  %s %9.1f ms CPU %9.1f ms wall%s\n", Padded(command.name, 26).c_str(), cpu,
                        Median(command.seconds, &CpuAndWall::wall) * 1e3,
                        printing  ? ""
                        : pressed ? "  many presses: see its steps"
                        : cpu < 100.0 ? "  under 100 ms"
                                      : "  OVER 100 ms");
        }
        std::printf("  commands of one press, other than printing, over 100 ms of CPU: %d\n", over);
    }
    // The step's median processor time in seconds; negative when it was not taken.
    double MedianStepCpu(const std::string& step) const { return MedianCpu(step); }
    // The step's times in the order it was taken; empty when it was not taken.
    std::vector<CpuAndWall> TimesOf(const std::string& step) const
    {
        for (const Command& c : m_commands)
            if (c.name == step)
                return c.seconds;
        return {};
    }
    // The commands' names in the order they were first given.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Command& c : m_commands)
            names.push_back(c.name);
        return names;
    }
    // The median processor and wall times of the times given.
    static CpuAndWall MedianOf(const std::vector<CpuAndWall>& times)
    {
        return {Median(times, &CpuAndWall::wall), Median(times, &CpuAndWall::cpu)};
    }
    // Each step with how often it was taken, its median and its slowest time, marked by its
    // slowest processor time.
    void PrintSteps(const std::string& heading) const
    {
        std::printf("\n%s:\n", heading.c_str());
        int over = 0;
        for (const Command& step : m_commands)
        {
            const double slowest = Slowest(step.seconds, &CpuAndWall::cpu) * 1e3;
            over += slowest >= 100.0;
            std::printf("  %s %4zu× CPU %7.1f ms, slowest %7.1f ms; wall %7.1f ms, slowest %7.1f ms%s\n",
                        Padded(step.name, 26).c_str(), step.seconds.size(), Median(step.seconds, &CpuAndWall::cpu) * 1e3,
                        slowest, Median(step.seconds, &CpuAndWall::wall) * 1e3,
                        Slowest(step.seconds, &CpuAndWall::wall) * 1e3,
                        slowest < 100.0 ? "  every time under 100 ms" : "  OVER 100 ms");
        }
        std::printf("  steps over 100 ms of CPU at least once: %d\n", over);
    }

private:
    struct Command
    {
        std::string name;
        std::vector<CpuAndWall> seconds;
    };
    static bool IsPrinting(const std::string& name)
    {
        return name.rfind("report", 0) == 0 || name.rfind("reprint", 0) == 0;
    }
    // The UTF-8 text with blanks after it up to this many characters.
    static std::string Padded(const std::string& text, size_t characters)
    {
        const size_t count = size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
        return text + std::string(characters > count ? characters - count : 0, ' ');
    }
    static double Median(const std::vector<CpuAndWall>& times, double CpuAndWall::*time)
    {
        std::vector<double> values;
        for (const CpuAndWall& t : times)
            values.push_back(t.*time);
        std::sort(values.begin(), values.end());
        const size_t n = values.size();
        return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }
    static double Slowest(const std::vector<CpuAndWall>& times, double CpuAndWall::*time)
    {
        double slowest = 0;
        for (const CpuAndWall& t : times)
            slowest = std::max(slowest, t.*time);
        return slowest;
    }
    std::vector<Command> m_commands;
};
