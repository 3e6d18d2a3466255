// q7packet.cpp -- the packet tool: lists the result codes, dumps packet files, and talks to another
// machine over the packet stream, as the host (listen) or as a client (send), printing one line per
// step so that a conversation can be followed and compared. A thin layer over the packet stream.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/core/shown_text.h"
#include "common/net/packet_stream.h"
#include "common/os/charset.h"

namespace {

using Arguments = std::vector<std::string>;  // Windows-1252

// Returned when a file cannot be read or parsed, or when any step's result is not "No error"; main
// returns ExitUsage itself for bad command lines, and Listen returns it when --receive-file comes
// without --type.
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
// With this cap, the largest accepted timeout is 1e9 milliseconds, which the conversion in
// ParseSeconds holds easily in a long long.
constexpr double LongestTimeout = 1e6;  // seconds

const char* const Usage =
    "usage: q7packet COMMAND ...\n"
    "  codes                      the result codes and their names\n"
    "  dump FILE                  the packets of a packet file (packets back to back as on the wire),\n"
    "                             with the items of control packets (type 20)\n"
    "  listen [--port P] [--name N] [--count K] [--type T] [--timeout S] [--receive-file DIR]\n"
    "                             waits for one client, then prints each packet it sends (at most K;\n"
    "                             only of type T), or receives one file of type T into DIR\n"
    "  send [--port P] [--name N] [--timeout S] ADDRESS FILE\n"
    "                             connects to ADDRESS and sends every packet of a packet file\n"
    "The port is 11111 unless given; S is the longest wait of each step in seconds (none unless given).\n"
    "Exit code 0 when every result was \"No error\", 1 otherwise, 2 for a usage error.\n";

struct Options {
  int Port = DefaultPacketPort;
  std::string Name = "q7packet";
  // When absent, listen keeps receiving until a result other than "No error" or out-of-order ends
  // the loop.
  std::optional<long long> Count;
  std::optional<std::int32_t> Type;
  // Stays zero unless --timeout is given, because ParseSeconds never stores a zero duration.
  std::chrono::milliseconds Timeout{0};
  std::optional<std::string> ReceiveFolder;
  Arguments Positional;
};

// Accepts only decimal text that strtoll consumes to the end and that lies in [lowest, highest];
// "80x" stops at 'x' and fails, and empty text fails. `value` is written even when the result is
// false.
bool ParseInteger(const std::string& text, long long lowest, long long highest, long long& value) {
  char* end = nullptr;
  value = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && value >= lowest && value <= highest;
}

// Rounds to the nearest millisecond: "1.5" gives 1500 ms. "0.0004" passes the first check but
// rounds to 0 ms and is rejected by the final test. !(seconds > 0) also rejects NaN.
bool ParseSeconds(const std::string& text, std::chrono::milliseconds& timeout) {
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(seconds > 0) || seconds > LongestTimeout) return false;
  timeout = std::chrono::milliseconds(static_cast<long long>(seconds * 1000 + 0.5));
  return timeout.count() > 0;
}

// Reads the options a command allows (each takes a value) and its positional arguments.
bool ParseOptions(const Arguments& args, const std::set<std::string>& allowed, Options& options) {
  // Any argument starting with "--" is taken as an option and consumes the next argument as its
  // value, so a positional argument can never begin with "--". A repeated option overwrites the
  // earlier value.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) {
      options.Positional.push_back(arg);
      continue;
    }
    // An option the command does not allow, or one with no value after it, makes main print the
    // usage text.
    if (allowed.count(arg) == 0 || i + 1 >= args.size()) return false;
    const std::string& value = args[++i];
    long long number = 0;
    if (arg == "--port") {
      if (!ParseInteger(value, 1, 65535, number)) return false;
      options.Port = static_cast<int>(number);
    } else if (arg == "--name") {
      options.Name = value;
    } else if (arg == "--count") {
      if (!ParseInteger(value, 1, INT64_MAX, number)) return false;
      options.Count = number;
    } else if (arg == "--type") {
      if (!ParseInteger(value, INT32_MIN, INT32_MAX, number)) return false;
      options.Type = static_cast<std::int32_t>(number);
    } else if (arg == "--timeout") {
      if (!ParseSeconds(value, options.Timeout)) return false;
    } else if (arg == "--receive-file") {
      options.ReceiveFolder = value;
    }
  }
  return true;
}

std::string Shown(std::string_view text) { return ShownText(text); }

// A packet of a packet file and where it starts in the file.
struct FilePacket {
  std::size_t Offset = 0;
  // The loaded file must outlive every FilePacket built from it; Dump and Send keep both in the
  // same scope for this reason.
  Q7Packet Packet;  // refers to the file's data
};

// Splits a packet file into `packets` as far as it is well formed; returns the line
// "error OFFSET REASON" for a malformed packet, "" when the whole file is well formed.
std::string ReadPacketFile(const Q7Packet& file, std::vector<FilePacket>& packets) {
  std::size_t offset = 0;
  std::string reason;
  FilePacket next;
  ItemStep step = ItemStep::Item;
  // next.Offset is set before each NextItem call, which then advances `offset` past the packet, so
  // each entry records where its own packet begins. Packets read before a malformed one are kept
  // in `packets`.
  for (next.Offset = offset; (step = file.NextItem(offset, next.Packet, reason)) == ItemStep::Item;
       next.Offset = offset)
    packets.push_back(next);
  // Only an End step counts as a well-formed file; a Malformed step produces the error line.
  return step == ItemStep::End ? std::string() : "error " + std::to_string(offset) + " " + reason;
}

bool LoadPacketFile(const std::string& path, Q7Packet& file) {
  if (file.LoadFromFile(path, 0)) return true;
  std::fprintf(stderr, "q7packet: cannot read %s\n", Shown(path).c_str());
  return false;
}

int Codes(const Options&) {
  for (int code = 0; code <= HighestResultCode; ++code) std::printf("%d %s\n", code, ResultName(code));
  return 0;
}

int Dump(const Options& options) {
  Q7Packet file;
  // Positional[0] exists because main has already checked that dump has exactly one positional
  // argument.
  if (!LoadPacketFile(options.Positional[0], file)) return ExitFailure;
  std::vector<FilePacket> packets;
  // Everything before a malformed packet is shown, the error line last.
  const std::string error = ReadPacketFile(file, packets);
  int index = 0;
  for (const FilePacket& entry : packets) {
    const Q7Packet& packet = entry.Packet;
    std::printf("packet %d %d %d %d\n", index++, packet.Type, packet.Size, packet.Sequence);
    if (packet.Type != PacketType::Control) continue;
    std::size_t offset = 0;
    std::string reason;
    Q7Packet item;
    int itemIndex = 0;
    ItemStep step = ItemStep::Item;
    // Item offsets are relative to the packet's payload. For a packet starting at file offset 40
    // with a bad item at payload offset 12, the printed offset is 40 + HeaderSize + 12.
    while ((step = packet.NextItem(offset, item, reason)) == ItemStep::Item)
      std::printf("item %d %d %d\n", itemIndex++, item.Type, item.Size);
    if (step == ItemStep::Malformed) {
      std::printf("error %zu %s\n", entry.Offset + Q7Packet::HeaderSize + offset, reason.c_str());
      // A malformed item ends the dump at once, so later packets and any file-level error line are
      // not printed.
      return ExitFailure;
    }
  }
  if (error.empty()) return 0;
  std::printf("%s\n", error.c_str());
  return ExitFailure;
}

int Listen(const Options& options) {
  if (options.ReceiveFolder && !options.Type) return ExitUsage;
  Q7PacketStream stream;
  stream.SetTimeout(options.Timeout);
  // The address is empty because Accept mode waits on Port for a client to connect.
  const PacketResult opened = stream.Open(options.Name, "", StreamMode::Accept, options.Port);
  if (opened != PacketResult::NoError) {
    std::printf("open %s\n", ResultName(opened));
    return ExitFailure;
  }
  std::printf("handshake %s %s\n", Shown(stream.PeerName()).c_str(), Shown(stream.LocalAddress()).c_str());
  if (options.ReceiveFolder) {
    std::string name;
    const PacketResult result = stream.ReceiveFile(*options.ReceiveFolder, *options.Type, name);
    std::printf("file %s %s\n", Shown(name).c_str(), ResultName(result));
    return result == PacketResult::NoError ? 0 : ExitFailure;
  }
  bool allWell = true;
  Q7Packet packet;
  // Without --count, the loop ends only through the break below.
  for (long long received = 0; !options.Count || received < *options.Count; ++received) {
    const PacketResult result = options.Type ? stream.Receive(packet, *options.Type) : stream.Receive(packet);
    std::string garbage;
    // The garbage text is printed without its last character.
    if (stream.GarbageText(garbage)) std::printf("garbage %s\n", garbage.substr(0, garbage.size() - 1).c_str());
    // The line is printed even for a failed receive, using whatever fields `packet` holds at that
    // point.
    std::printf("packet %d %d %d %s\n", packet.Type, packet.Size, packet.Sequence, ResultName(result));
    // Once any result, including an out-of-order one, is not "No error", the exit code is 1, even
    // though receiving continues.
    allWell = allWell && result == PacketResult::NoError;
    // Out-of-order packets are whole; anything else leaves the stream unusable.
    if (result != PacketResult::NoError && result != PacketResult::OutOfOrder) break;
  }
  return allWell ? 0 : ExitFailure;
}

int Send(const Options& options) {
  Q7Packet file;
  if (!LoadPacketFile(options.Positional[1], file)) return ExitFailure;
  std::vector<FilePacket> packets;
  // The whole file is checked before connecting, so a malformed file never opens a connection.
  if (const std::string error = ReadPacketFile(file, packets); !error.empty()) {
    std::printf("%s\n", error.c_str());
    return ExitFailure;
  }
  Q7PacketStream stream;
  stream.SetTimeout(options.Timeout);
  // Positional[0] is ADDRESS and Positional[1] is FILE, in the order given on the usage line.
  const PacketResult opened = stream.Open(options.Name, options.Positional[0], StreamMode::Connect, options.Port);
  if (opened != PacketResult::NoError) {
    std::printf("open %s\n", ResultName(opened));
    return ExitFailure;
  }
  std::printf("handshake %s\n", Shown(stream.PeerName()).c_str());
  for (FilePacket& entry : packets) {
    const PacketResult result = stream.Send(entry.Packet);
    const Q7Packet& packet = entry.Packet;
    std::printf("sent %d %d %d %s\n", packet.Type, packet.Size, packet.Sequence, ResultName(result));
    // Sending stops at the first failure; later packets are neither sent nor listed.
    if (result != PacketResult::NoError) return ExitFailure;
  }
  return 0;
}

// Allowed lists the options a command accepts, Positional is the exact number of positional
// arguments it needs, and Run carries out the command.
struct Command {
  std::set<std::string> Allowed;
  std::size_t Positional;
  std::function<int(const Options&)> Run;
};

}  // namespace

int main(int argc, char** argv) {
  // Writing to a closed pipe (the reader of our output gone) must not kill the tool either.
  std::signal(SIGPIPE, SIG_IGN);
  // Line buffering makes each step's line appear as soon as it is printed, even when output goes
  // to a pipe, so a conversation can be followed live.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const std::map<std::string, Command> commands = {
      {"codes", {{}, 0, Codes}},
      {"dump", {{}, 1, Dump}},
      {"listen", {{"--port", "--name", "--count", "--type", "--timeout", "--receive-file"}, 0, Listen}},
      {"send", {{"--port", "--name", "--timeout"}, 2, Send}},
  };
  // A missing or unknown command name leaves `command` at end(), which leads to the usage text.
  const auto command = argc >= 2 ? commands.find(argv[1]) : commands.end();
  Arguments args;
  // Arguments are converted from UTF-8 to Windows-1252 before parsing, matching the encoding
  // stated for Arguments.
  for (int i = 2; i < argc; ++i) args.push_back(os::Cp1252FromUtf8(argv[i]));
  Options options;
  if (command == commands.end() || !ParseOptions(args, command->second.Allowed, options) ||
      options.Positional.size() != command->second.Positional) {
    std::fputs(Usage, stderr);
    return ExitUsage;
  }
  const int exitCode = command->second.Run(options);
  // A command can report a usage error through its exit code; of those shown, only Listen does.
  if (exitCode == ExitUsage) std::fputs(Usage, stderr);
  return exitCode;
}
