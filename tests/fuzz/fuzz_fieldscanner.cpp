// The scanner that fills the main window's fields from the command line.

#include "ui/fieldscanner.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> names = ScanFileFields(line);
    if (names.size() > 2)
        std::abort();
    for (const std::string& name : names) {
        if (name.find('"') != std::string::npos || name.size() > size)
            std::abort();
    }
    return 0;
}
