// log.h -- the run's log: status and error lines, echoed to the console window, kept in one buffer
// for the on-screen message board (lines separated by '|') and written to "Vexil4.log" at the end.
// Main thread only; other threads hand their lines to the main thread.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/lang/format.h"

inline constexpr std::size_t LogBufferSize = 30000;
inline constexpr std::size_t LogLineLimit = 500;

// False for no text. A line that no longer fits the buffer is still echoed.
bool Log(std::string_view text);
// A network line: " Net: " in front.
void LogNet(std::string_view text);
// The language string `number` with its arguments filled in.
void LogFormatted(int number, std::initializer_list<lang::FormatArgument> arguments = {});

// The buffer as the message board shows it.
const std::string& LogBufferText();
// Writes each line of the buffer to the file, replacing it in one step, then empties the buffer.
bool WriteLogFile(std::string_view filename);

// Where lines are echoed (the console's log box), and who is told that the buffer changed (the
// message board). Either may be empty.
void SetLogEcho(std::function<void(std::string_view)> echo);
void SetLogRefresh(std::function<void()> refresh);

// Empties the buffer (a new run in tests).
void ClearLog();
