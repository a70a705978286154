/*
 * Writes an optional text log, one flushed line at a time. LogSwitchGiven tells from the arguments
 * whether it is wanted, LogOpen creates the file, and LogOk and LogEntry build their text and hand
 * it to LogLine. The Open flag gates it all: while it is false, LogLine returns at once, so
 * callers need no check of their own.
 */
#include "shell/diagnostic_log.h"

#include <span>

bool LogSwitchGiven(const std::vector<std::string>& args) {
  if (args.empty()) return false;
  const std::string& first = args.front();
  // Exactly four characters are needed: "/log" passes, "/LOGS" and "-LOG" do not.
  if (first.size() != 4 || first[0] != '/') return false;
  const char* word = "LOG";
  for (int i = 0; i < 3; ++i) {
    char c = first[i + 1];
    if (c >= 'a' && c <= 'z') c = char(c - 32);
    if (c != word[i]) return false;
  }
  return true;
}

std::string LogFileName(const std::string& startStamp) { return "Log " + startStamp + ".log"; }

bool LogOpen(DiagnosticLog& log, const std::string& path) {
  log.Open = platform::OutputFileCreate(log.File, path);
  return log.Open;
}

void LogLine(DiagnosticLog& log, const std::string& line) {
  if (!log.Open) return;
  std::string text = line + "\r\n";
  auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  // Flushed line by line: a support log is worth most when the game died half-way.
  if (!platform::OutputFileWrite(log.File, bytes) || !platform::OutputFileFlush(log.File)) {
    LogClose(log);
  }
}

void LogEntry(DiagnosticLog& log, const std::string& label, const std::string& value) {
  LogLine(log, label + "\t\t" + value);
}

void LogOk(DiagnosticLog& log, const std::string& label, bool ok) {
  LogEntry(log, label, ok ? "OK" : "FAILED");
}

void LogClose(DiagnosticLog& log) {
  platform::OutputFileClose(log.File);
  log.Open = false;
}
