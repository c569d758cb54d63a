/*
 * Passes the text on to the Linux output code and returns its answer.
 */
#include "platform/standardoutput.h"

#include "platform/linux/output.h"

bool PrintToStandardOutput(const std::string& text)
{
    return WriteToStandardOutput(text);
}
