/*
 * Splits a command line into up to two file names in one pass, with `i` as the next unread byte.
 */
#include "ui/fieldscanner.h"

#include "platform/text.h"

std::vector<std::string> ScanFileFields(std::string line)
{
    TrimRight(line);
    TrimLeft(line);
    std::vector<std::string> tokens;
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n && tokens.size() < 2) {
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            tokens.push_back(line.substr(i + 1, close == std::string::npos ? n : close - i - 1));
            if (close == std::string::npos)
                break;
            i = close + 1;
        } else if (line[i] == ' ') {
            ++i;
        } else {
            const std::size_t end = std::min(line.find_first_of(" \"", i), n);
            tokens.push_back(line.substr(i, end - i));
            // For a"b c" the quote ends the name a and is skipped, so it opens no quoted name: the
            // next one is b. At the end of the line `i` becomes n + 1, which still stops the loop.
            i = end + 1; // the byte that ended the name goes with it
        }
    }
    return tokens;
}
