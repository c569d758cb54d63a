// A program that the shell starts to open a file and that never gets to its
// messages: a shell that talks DDE to it waits for it. It marks the file it
// was given as opened ("<file>.opened"), and ends when the test's event is
// set, or after three minutes (longer than a test waits).

#include <windows.h>

#include <string>

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR commandLine, int /*show*/)
{
    std::string file = commandLine;
    if (file.size() >= 2 && file.front() == '"' && file.back() == '"')
        file = file.substr(1, file.size() - 2);
    const HANDLE marker = CreateFileA((file + ".opened").c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, 0, nullptr);
    if (marker != INVALID_HANDLE_VALUE)
        CloseHandle(marker);
    const HANDLE go = CreateEventA(nullptr, TRUE, FALSE, "KorvelloTestOpenerGoes");
    WaitForSingleObject(go, 180000);
    CloseHandle(go);
    return 0;
}
