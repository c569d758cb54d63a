#pragma once

#include <windows.h>

#include <string>

// A named pipe of the test's own, with its server end here: a reader that
// opens it waits until the test writes to it or lets go of it.
class PipeServer
{
public:
    PipeServer()
        : m_name("\\\\.\\pipe\\korvello-test-" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(++s_count)),
          m_handle(CreateNamedPipeA(m_name.c_str(), PIPE_ACCESS_OUTBOUND,
                                    PIPE_TYPE_BYTE | PIPE_WAIT, 1, 65536, 65536, 0, nullptr))
    {
    }
    ~PipeServer() { Close(); }
    PipeServer(const PipeServer&) = delete;
    PipeServer& operator=(const PipeServer&) = delete;

    const std::string& Name() const { return m_name; }
    bool Made() const { return m_handle != INVALID_HANDLE_VALUE; }
    // Writes `data` and lets go, once the reader has read it all.
    void WriteAndClose(const std::string& data)
    {
        DWORD written = 0;
        WriteFile(m_handle, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
        FlushFileBuffers(m_handle);
        Close();
    }
    // Whether a reader has opened the pipe (and may hold it still).
    bool ReaderCame() const
    {
        ULONG reader = 0;
        return GetNamedPipeClientProcessId(m_handle, &reader) && reader != 0;
    }
    // Whether a reader came and let go of the pipe again.
    bool ReaderLetGo() const
    {
        DWORD written = 0;
        return !WriteFile(m_handle, "x", 1, &written, nullptr) && GetLastError() == ERROR_NO_DATA;
    }
    void Close()
    {
        if (Made())
            CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }

private:
    static inline int s_count = 0;
    std::string m_name;
    HANDLE m_handle;
};
