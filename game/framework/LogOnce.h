#pragma once
// A fault worth one line, not one a frame: the first report of a key in an engine is written as
// an error, later ones are silent.
#include <string>

// Without a running engine nothing is written.
void LogErrorOnce(const std::string& key, const std::string& line);
// The same for a warning (a value read back in range, not a fault of the program).
void LogWarningOnce(const std::string& key, const std::string& line);
