// recording.h -- a round recorded as packets, to be replayed exactly: its seed and command line
// first (type 200, "Seed=%d\nCommandLine=%s\n"), then the queue of every control frame that had
// items (type 20, its sequence number the frame), and at the end the frame and digest the round
// reached (type 201, "Frame=%d\nDigest=%s\n"). Packets in the wire layout, back to back.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/players/control_items.h"

inline constexpr std::int32_t RecordingStartType = 200, RecordingEndType = 201;

class Q7Recorder {
 public:
  // Creates the file and writes the start; false when the file cannot be written.
  bool Open(const std::string& path, std::int32_t seed, std::string_view commandLine);
  // The items of a control frame, as they are executed.
  void ControlFrame(std::int32_t frame, const std::vector<Q7ControlItem>& items);
  // Writes the end and closes the file; false when anything could not be written.
  bool Finish(std::int32_t frame, std::string_view digest);
  bool IsOpen() const { return File.is_open(); }

 private:
  void Write(std::int32_t type, std::int32_t sequence, std::string_view data);
  std::ofstream File;
};

struct Q7Recording {
  std::optional<std::int32_t> Seed;
  std::string CommandLine;
  struct Frame {
    std::int32_t Number = 0;
    std::vector<Q7ControlItem> Items;
  };
  std::vector<Frame> Frames;  // in increasing frame order
  std::optional<std::int32_t> EndFrame;
  std::string EndDigest;
};

enum class RecordingError { None, Unreadable, OutOfStep };

// Reads a recording. Unreadable: not a file of packets (or a start or end packet whose text is not
// of its form); OutOfStep: control frames whose numbers do not increase (`frame` says where).
RecordingError ReadRecording(const std::string& path, Q7Recording& recording, std::int32_t& frame);
