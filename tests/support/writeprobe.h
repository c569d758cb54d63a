#pragma once

#include <string>

// Whether another program could open `path` for writing now, without
// waiting: on Linux a child process whose open would otherwise wait for a
// lease; on Windows an open that a sharing mode refuses at once.
bool WriterGetsIn(const std::string& path);
