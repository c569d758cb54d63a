/*
 * Changes variables in the environment of the running process for as long as an object lives: the
 * constructor remembers each old value before it writes the new one, and the destructor writes the
 * remembered ones back.
 */
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

// Sets environment variables for a scope (an empty value unsets one) and puts
// the old values back after it.
class ScopedEnv
{
public:
    using Map = std::map<std::string, std::string>;
    explicit ScopedEnv(const Map& values)
    {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            // A variable that did not exist is saved as nullopt, not as "", so that the destructor
            // unsets it again instead of leaving it set but empty.
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
            Set(name, value.empty() ? std::nullopt : std::optional<std::string>(value));
        }
    }
    ScopedEnv(const std::string& name, const std::string& value) : ScopedEnv(Map{{name, value}}) {}
    ~ScopedEnv()
    {
        for (const auto& [name, value] : m_saved)
            Set(name, value);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    static void Set(const std::string& name, const std::optional<std::string>& value)
    {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    std::map<std::string, std::optional<std::string>> m_saved;
};
