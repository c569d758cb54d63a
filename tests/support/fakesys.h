#pragma once

// The host's table of system calls: platform/linux/ or platform/windows/, as the
// build puts one of the two on the path.
#include "syscalls.h"

// Puts a test's own system calls in place for its scope; the real ones return after.
class ScopedSysCalls
{
public:
    ScopedSysCalls() : m_saved(Sys()) {}
    ~ScopedSysCalls() { Sys() = m_saved; }
    ScopedSysCalls(const ScopedSysCalls&) = delete;
    ScopedSysCalls& operator=(const ScopedSysCalls&) = delete;

private:
    SysCalls m_saved;
};
