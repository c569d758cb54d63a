#include "platform/cancel.h"

// A read on Windows is of a disk file and ends by itself, so the token needs
// no handle to wake a waiting read: the flag alone stops the comparison.
CCancelToken::CCancelToken() = default;

CCancelToken::~CCancelToken() = default;

void CCancelToken::Cancel()
{
    m_cancelled.store(true, std::memory_order_release);
}
