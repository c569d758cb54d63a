#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The numbers that #define gives names to, in a script and what it includes.
using ScriptDefines = std::map<std::string, std::int64_t>;

// A file's bytes, whole.
std::string ReadWholeFile(const std::string& path);

// Takes the preprocessor lines out of `source`, each left as an empty line so
// that the line numbers stay: the numbers of #define go into `defines`, files
// #included with quotes are looked for in `folders`, in order, and read for
// theirs, and every other directive is left to the hosts whose compilers need
// it.
std::string Preprocess(const std::string& source, const std::vector<std::string>& folders,
                       ScriptDefines& defines);
