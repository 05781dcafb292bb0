#pragma once
// The wall time and the process's processor time of a piece of work. On a shared machine the
// wall time grows with the machine's load; the processor time is what the work itself costs.

#include <QElapsedTimer>

#include <ctime>
#include <functional>

struct CpuAndWall
{
    double wall = 0;
    double cpu = 0;

    // The processor time the process has taken so far, in seconds.
    static double ProcessSeconds()
    {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
    }
    static CpuAndWall Of(const std::function<void()>& work)
    {
        Stopwatch watch;
        work();
        return watch.Elapsed();
    }

    // Both times from when it was made or last started.
    class Stopwatch
    {
    public:
        Stopwatch() { Start(); }
        void Start()
        {
            m_cpu = ProcessSeconds();
            m_wall.start();
        }
        CpuAndWall Elapsed() const { return {double(m_wall.nsecsElapsed()) / 1e9, ProcessSeconds() - m_cpu}; }

    private:
        QElapsedTimer m_wall;
        double m_cpu = 0;
    };
};
