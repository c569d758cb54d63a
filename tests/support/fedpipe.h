#pragma once

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// A pipe that a writer of the test's feeds `data` and then closes, once a
// reader has opened it.
class FedPipe
{
public:
    const std::string& Name() const { return m_name; }
#ifdef _WIN32
    explicit FedPipe(const TempDir&, const std::string& data)
        : m_name("\\\\.\\pipe\\korvello-fed-" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(++s_count)),
          m_server(CreateNamedPipeA(m_name.c_str(), PIPE_ACCESS_OUTBOUND,
                                    PIPE_TYPE_BYTE | PIPE_WAIT, 1, 65536, 65536, 0, nullptr))
    {
        EXPECT_NE(m_server, INVALID_HANDLE_VALUE);
        m_writer = std::thread([this, data] {
            if (ConnectNamedPipe(m_server, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED) {
                DWORD written = 0;
                WriteFile(m_server, data.data(), static_cast<DWORD>(data.size()), &written,
                          nullptr);
                FlushFileBuffers(m_server);
            }
            CloseHandle(m_server);
        });
    }
    ~FedPipe()
    {
        // A reader of its own, gone at once, lets a writer that nobody came
        // for go.
        const HANDLE reader =
            CreateFileA(m_name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (reader != INVALID_HANDLE_VALUE)
            CloseHandle(reader);
        m_writer.join();
    }

private:
    static inline int s_count = 0;
    std::string m_name;
    HANDLE m_server;
#else
    explicit FedPipe(const TempDir& dir, const std::string& data) : m_name(dir / "pipe")
    {
        EXPECT_EQ(mkfifo(m_name.c_str(), 0600), 0);
        m_writer = std::thread([this, data] {
            const int fd = open(m_name.c_str(), O_WRONLY | O_CLOEXEC);
            (void)!write(fd, data.data(), data.size());
            close(fd);
        });
    }
    ~FedPipe()
    {
        // A reader of its own lets a writer that nobody came for go.
        const int reader = open(m_name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_writer.join();
        close(reader);
        unlink(m_name.c_str());
    }

private:
    std::string m_name;
#endif
    std::thread m_writer;
};
