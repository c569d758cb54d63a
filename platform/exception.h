#pragma once

#include <string>

// The failure family the engine catches: every failure knows its own text.
class CException
{
public:
    virtual ~CException() = default;

    // Writes the failure's text into `buffer`, cut so that it fits in `size`
    // bytes with its terminating zero. Returns false only for a zero-sized buffer.
    virtual bool GetErrorMessage(char* buffer, unsigned size) const;

    // The operating-system error number behind the failure, 0 when it has none.
    virtual long OsError() const { return 0; }

protected:
    virtual std::string Text() const = 0;
};

class CMemoryException : public CException
{
protected:
    std::string Text() const override { return "Out of memory."; }
};

class CFileException : public CException
{
public:
    enum Cause
    {
        none = 0,
        genericException = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    CFileException() = default;
    CFileException(int cause, long osError, std::string fileName)
        : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName))
    {
    }

    // The cause that stands for an error number of this host: an errno
    // value, or on Windows a GetLastError value.
    static int OsErrorToCause(int osError);
    static CFileException FromErrno(int osError, std::string fileName)
    {
        return CFileException(OsErrorToCause(osError), osError, std::move(fileName));
    }

    long OsError() const override { return m_lOsError; }

    int m_cause = none;
    long m_lOsError = 0;
    std::string m_strFileName;

protected:
    std::string Text() const override;
};
