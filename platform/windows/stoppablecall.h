#pragma once

#include <windows.h>

class CCancelToken;

// A system call that may wait without end and has no handle to wait on beside
// its own (an open of a file on a share that does not answer, a read of a
// pipe that nobody writes to), made on this thread while an object of this
// class stands: a cancel of the token wakes it, and the call fails with
// ERROR_OPERATION_ABORTED. A null token stops nothing. The cancel ends the
// thread's synchronous I/O; with `overlapped`, the call is overlapped I/O on
// that handle, waited for on this thread, and the cancel ends that I/O.
class CStoppableCall
{
public:
    explicit CStoppableCall(const CCancelToken* token, HANDLE overlapped = nullptr);
    ~CStoppableCall();
    // Whether the token was cancelled before the call could be made: the
    // caller then leaves it unmade, since no cancel would reach it.
    bool Stopped() const;
    CStoppableCall(const CStoppableCall&) = delete;
    CStoppableCall& operator=(const CStoppableCall&) = delete;

private:
    const CCancelToken* m_token;
};
