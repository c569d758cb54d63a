#pragma once

#include "compare/readplan.h"

// Every pair of regular files compared in its scope is read on `plan`,
// whatever its length: a small pair on many threads in small chunks, so that
// the chunks' edges and the threads' order can be tried on small files.
class ScopedReadPlan
{
public:
    explicit ScopedReadPlan(const ReadPlan& plan) : m_saved(CurrentReadPlanner())
    {
        Plan() = plan;
        CurrentReadPlanner() = [](std::uint64_t, const CFile&, const CFile&) { return Plan(); };
    }
    ~ScopedReadPlan() { CurrentReadPlanner() = m_saved; }
    ScopedReadPlan(const ScopedReadPlan&) = delete;
    ScopedReadPlan& operator=(const ScopedReadPlan&) = delete;

private:
    static ReadPlan& Plan()
    {
        static ReadPlan plan;
        return plan;
    }
    ReadPlanner m_saved;
};
