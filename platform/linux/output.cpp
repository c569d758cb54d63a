/*
 * Flushes each text right after writing it, so that a failure hidden by buffering still reaches
 * the caller.
 */
#include "platform/linux/output.h"

#include "platform/translation.h"

#include <cerrno>
#include <cstring>

bool WriteWhole(std::FILE* stream, const std::string& text)
{
    // A failure that sets no errno leaves 0, and the message then gives no reason.
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    // Also false when an earlier write left its error on the stream.
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

bool WriteToStandardOutput(const std::string& text)
{
    if (WriteWhole(stdout, text))
        return true;
    const int error = errno;
    if (error != EPIPE) {
        std::fprintf(stderr, "korvello: %s%s%s\n", Tr("write error"), error != 0 ? ": " : "",
                     error != 0 ? std::strerror(error) : "");
        std::fflush(stderr);
    }
    return false;
}
