#pragma once
// The bytes of a table file of a dBASE or text folder: a regular file only, so that a FIFO or a
// device named like a table neither holds the program up nor is read without end.

#include <string>

namespace jet
{
// The whole file; throws JetError naming the file and the cause when it cannot be read.
std::string ReadTableFile(const std::string& path);
// The same, false when there is no such file (any other cause still throws).
bool ReadTableFileIfAny(const std::string& path, std::string& bytes);
} // namespace jet
