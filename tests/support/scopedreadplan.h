#pragma once

#include "compare/readplan.h"

#include <cstdint>

// How a test has pairs read: the start the calling thread compares alone,
// and the plan for the rest.
struct TestPlan
{
    unsigned threads;
    std::size_t chunkSize;
    std::uint64_t soloLength;
};

// Every pair of regular files compared in its scope is read on `plan`,
// whatever its length: a small pair on many threads in small chunks, so that
// the chunks' edges and the threads' order can be tried on small files.
class ScopedReadPlan : public ReadPlanner
{
public:
    explicit ScopedReadPlan(const TestPlan& plan) : m_plan(plan), m_saved(CurrentReadPlanner())
    {
        CurrentReadPlanner() = this;
    }
    ~ScopedReadPlan() override { CurrentReadPlanner() = m_saved; }
    ScopedReadPlan(const ScopedReadPlan&) = delete;
    ScopedReadPlan& operator=(const ScopedReadPlan&) = delete;

    std::uint64_t SoloLength(std::uint64_t) const override { return m_plan.soloLength; }
    ReadPlan PlanRest(std::uint64_t, const CFile&, const CFile&) const override
    {
        ReadPlan plan;
        plan.threads = m_plan.threads;
        plan.chunkSize = m_plan.chunkSize;
        return plan;
    }

private:
    TestPlan m_plan;
    const ReadPlanner* m_saved;
};
