#pragma once

class CCancelToken;

// A system call that may wait without end and has no handle to wait on beside
// its own (an open of a file on a share that does not answer, a read of a
// pipe that nobody writes to), made on this thread while an object of this
// class stands: a cancel of the token wakes it, and the call fails with
// ERROR_OPERATION_ABORTED. A null token stops nothing.
class CStoppableCall
{
public:
    explicit CStoppableCall(const CCancelToken* token);
    ~CStoppableCall();
    CStoppableCall(const CStoppableCall&) = delete;
    CStoppableCall& operator=(const CStoppableCall&) = delete;

private:
    const CCancelToken* m_token;
};
