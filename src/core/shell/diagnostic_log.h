// The optional diagnostic log: plain UTF-8 lines ending in CR LF, written only when the program
// was started with "/LOG". Every log call of every subsystem goes through LogLine/LogEntry.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"

struct DiagnosticLog {
  bool Open = false;
  platform::OutputFile File;
};

// True when the first command-line parameter is "/LOG" in any letter case.
bool LogSwitchGiven(const std::vector<std::string>& args);
// "Log " + stamp + ".log"
std::string LogFileName(const std::string& startStamp);

// Creates the file anew; on failure the log stays closed and nothing is reported.
bool LogOpen(DiagnosticLog& log, const std::string& path);
// Appends a line; a failing write closes the log silently.
void LogLine(DiagnosticLog& log, const std::string& line);
// label + two tabs + value, the form of every entry.
void LogEntry(DiagnosticLog& log, const std::string& label, const std::string& value);
inline void LogEntry(DiagnosticLog& log, const std::string& label, long long value) {
  LogEntry(log, label, std::to_string(value));
}
inline void LogEntry(DiagnosticLog& log, const std::string& label, const char* value) {
  LogEntry(log, label, std::string(value));
}
void LogOk(DiagnosticLog& log, const std::string& label, bool ok);  // "OK" or "FAILED"
void LogClose(DiagnosticLog& log);
