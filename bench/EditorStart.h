#pragma once
// The data editor's start with a workbook, in a process of its own: dataeditor_bench run again
// with "--start-editor-with <workbook>" starts the editor with it, paints its table and ends.

namespace EditorStart
{
// The option that makes the benchmark program a started editor.
inline constexpr const char* kOption = "--start-editor-with";
// The workbook of the option in the program's arguments, or null.
const char* RequestedWorkbook(int argc, char** argv);
// Starts the editor with the workbook until its table is painted, then closes it: the process's
// exit code (0 when the table was shown).
int StartAndEnd(const char* workbook);
// The start's figures in this process, as a process and of ssconvert, when they were measured.
void PrintFigures();
} // namespace EditorStart
