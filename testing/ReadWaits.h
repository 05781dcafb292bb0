#pragma once
// The waits of the program's reads of files (SteadyRead) while the object lives, as the reads
// themselves tell them: how many began, and something done as the nth begins (another program's
// next step, taken exactly while the program waits for it), whatever the machine's load.

#include "platform/core/SteadyRead.h"

#include <cstdint>
#include <functional>

class ReadWaits
{
public:
    // act(n), where given, runs as the nth wait begins (from 1).
    explicit ReadWaits(std::function<void(int n)> act = {})
    {
        SteadyRead::OnWaitForTests(
            [this, act = std::move(act)](std::int64_t)
            {
                ++m_count;
                if (act)
                    act(m_count);
            });
    }
    ~ReadWaits() { SteadyRead::OnWaitForTests({}); }
    ReadWaits(const ReadWaits&) = delete;
    ReadWaits& operator=(const ReadWaits&) = delete;

    int Count() const { return m_count; }

private:
    int m_count = 0;
};
