// The command line of command-line mode: the switch tests and the name scan.

#include "app/commandline.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    const CommandLineRequest request = ParseCommandLine(line);
    // A name never holds a double quote, and an empty first name means no names.
    if (request.names.first.find('"') != std::string::npos ||
        request.names.second.find('"') != std::string::npos ||
        (request.names.first.empty() && !request.names.second.empty()))
        std::abort();
    if (request.kind != CommandLineRequest::Compare && !request.names.first.empty())
        std::abort();
    return 0;
}
