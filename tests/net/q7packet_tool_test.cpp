// q7packet_tool_test.cpp -- the q7packet program run as a user runs it: its result codes, dumps of
// packet files, and conversations on loopback with another q7packet and with a peer written in
// Python from the wire layout alone (struct), which checks our bytes independently of our code.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/net/raw_peer.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using nettest::FreePort;
using nettest::Wire;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The other end of a conversation, knowing only the wire layout. As a client it connects to the
// port (trying until someone listens), plays the client's half of the handshake as "Python" and
// prints the host's answer, then sends what its scenario says. As a server it listens on a port of
// the system's choosing, writes it to a file, plays the host's half as "PyHost", prints what the
// client sent, then reads and prints packets or hangs up.
const char* const PythonPeer = R"PY(
import socket, struct, sys, time

def packet(kind, data=b"", sequence=0, size=None):
    return b"Q7PK\0" + struct.pack("<iii", kind, len(data) if size is None else size, sequence) + data

def read_exact(connection, count):
    data = b""
    while len(data) < count:
        part = connection.recv(count - len(data))
        if not part:
            break
        data += part
    return data

def read_packet(connection):
    header = read_exact(connection, 17)
    if len(header) < 17:
        return None
    assert header[:5] == b"Q7PK\0", header
    kind, size, sequence = struct.unpack("<iii", header[5:])
    return kind, sequence, read_exact(connection, size)

def show(label, received):
    kind, sequence, data = received
    print(label, kind, len(data), sequence, data.decode("latin-1") if len(data) < 100 else "", flush=True)

role, where, scenario = sys.argv[1], sys.argv[2], sys.argv[3]
if role == "client":
    end = time.time() + 10
    while True:
        try:
            connection = socket.create_connection(("127.0.0.1", int(where)))
            break
        except ConnectionRefusedError:
            if time.time() > end:
                raise
            time.sleep(0.02)
    if scenario == "silent":
        time.sleep(30)
    connection.sendall(packet(2, b"Python", 0) + packet(27, b"127.0.0.1", 1))
    show("host", read_packet(connection))
    if scenario == "sequence":
        control = packet(1, b"\x05\0\0\0", 0) + packet(13, b"", 0) + packet(2, b"abc", 0)
        connection.sendall(packet(5, b"abc", 2) + packet(20, control, 3) + b"\x01\x02\x03\xfe\xff" +
                           packet(7, b"z", 4) + packet(5, b"", 6) + packet(20, b"", 7, 0x7FFFFFFF))
    elif scenario == "stray":
        connection.sendall(bytes(range(0xA0, 0xB4)) + packet(7, b"", 2) + bytes(range(21)) + packet(7, b"", 3))
    elif scenario == "negative":
        connection.sendall(packet(5, b"", 2, -1))
    elif scenario.startswith("file:"):
        connection.sendall(packet(4, scenario[5:].encode("latin-1"), 2) + packet(11, b"from python", 3))
    time.sleep(30 if scenario == "hush" else 0.5)
else:
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    with open(where + ".tmp", "w") as port_file:
        port_file.write(str(listener.getsockname()[1]))
    import os
    os.rename(where + ".tmp", where)
    connection, _ = listener.accept()
    show("name", read_packet(connection))
    show("address", read_packet(connection))
    connection.sendall(packet(2, b"PyHost", 0))
    if scenario == "hangup":
        connection.close()
        sys.exit(0)
    while True:
        received = read_packet(connection)
        if received is None:
            break
        show("got", received)
)PY";

// Exit starts at -1 and keeps it in a run that has not finished yet, as `sent` in
// ListenAndSendTalk does before its first attempt; Finish fills all three fields.
struct ToolRun {
  int Exit = -1;
  std::string Out;
  milliseconds Took{0};
};

// Reads the whole file as raw bytes, NULs included. A file that cannot be opened yields an empty
// string rather than an error, so a missing output file shows up as an empty Out.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// A program started with its standard output going to a file of its own.
struct Started {
  std::unique_ptr<ChildProcess> Process;
  fs::path Output;
  Clock::time_point Start;

  // Waits up to `limit` for the process, then reads its output file, so the text is complete. Took
  // counts from Start, so it includes any time spent before Finish was called.
  ToolRun Finish(milliseconds limit = std::chrono::seconds(20)) {
    ToolRun run;
    run.Exit = Process->Wait(limit);
    run.Took = std::chrono::duration_cast<milliseconds>(Clock::now() - Start);
    run.Out = ReadFile(Output);
    return run;
  }
};

// Every program these tests start runs with Temp as its working folder. Its standard output and
// standard error go under Output.
class PacketTool : public ::testing::Test {
 protected:
  // The programs' output and the Python peer live in a folder apart from what the test looks at.
  void SetUp() override {
    // The last test requires Temp to hold only "Inbox" and "output", so everything a run writes
    // must stay inside this folder.
    fs::create_directory(Output);
    std::ofstream(Output / "peer.py") << PythonPeer;
  }

  // The shell runs `exec "$0" "$@"` with the program as $0 and each argument as its own word, so
  // arguments reach the program unsplit and unexpanded. The counter gives each start its own file:
  // out0.txt, out1.txt and so on. This lets a listener and its peer run together without sharing
  // output.
  Started Start(const std::string& program, const std::vector<std::string>& arguments) {
    const fs::path output = Output / ("out" + std::to_string(Outputs++) + ".txt");
    std::vector<std::string> shell = {"-c", "exec \"$0\" \"$@\" >\"$Q7_OUT\" 2>\"$Q7_OUT.err\"", program};
    shell.insert(shell.end(), arguments.begin(), arguments.end());
    // Braced initializers are evaluated left to right, so Start records the time after the child
    // process has been created.
    return Started{
        std::make_unique<ChildProcess>(
            "/bin/sh", shell, std::map<std::string, std::string>{{"Q7_OUT", output.string()}}, Temp.Path().string()),
        output, Clock::now()};
  }
  // The q7packet program is taken from the folder the build names in VEXIL_GAME_DIR.
  Started Tool(const std::vector<std::string>& arguments) {
    return Start(std::string(VEXIL_GAME_DIR) + "/q7packet", arguments);
  }
  // Runs the peer script that SetUp wrote. Callers pass the role ("client" or "server"), then a
  // port or port-file path, then the scenario.
  Started Python(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {(Output / "peer.py").string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return Start("/usr/bin/python3", all);
  }
  // `listen` on a free port with the given options, and the Python client playing `scenario`.
  std::pair<ToolRun, ToolRun> ListenToPython(const std::string& scenario, std::vector<std::string> options) {
    // The port is only known to be free at the moment FreePort returns. The listener is started
    // first, and the Python client keeps retrying its connection for up to ten seconds, so the
    // order of start-up does not matter.
    const std::string port = std::to_string(FreePort());
    // The options are taken by value so the fixed `listen --port N --name Tool` prefix can be put
    // in front of the case's own options.
    options.insert(options.begin(), {"listen", "--port", port, "--name", "Tool"});
    Started listener = Tool(options);
    Started python = Python({"client", port, scenario});
    // The listener is awaited first; the client ends on its own after its half-second sleep,
    // except in scenarios that sleep longer.
    ToolRun listened = listener.Finish();
    return {listened, python.Finish()};
  }
  // Python listening and playing the host in `scenario`, then `send` with the packet file.
  std::pair<ToolRun, ToolRun> SendToPython(const std::string& scenario, const std::string& packets) {
    // Each call overwrites the same packets.bin in Temp.
    std::ofstream(Temp / "packets.bin", std::ios::binary) << packets;
    const fs::path portFile = Output / ("port-" + scenario);
    Started python = Python({"server", portFile.string(), scenario});
    // The server writes the port to a .tmp file and renames it, so once the file exists its number
    // is whole. The loop waits at most 500 × 20 ms = 10 s.
    for (int wait = 0; wait < 500 && !fs::exists(portFile); ++wait) std::this_thread::sleep_for(milliseconds(20));
    // The port text goes in exactly as read, with no newline, since Python writes only the digits.
    // When send closes the connection, Python's read loop ends and so does Python.
    ToolRun sent = Tool({"send", "--port", ReadFile(portFile), "--name", "Sender", "--timeout", "5", "127.0.0.1",
                         (Temp / "packets.bin")})
                       .Finish();
    return {sent, python.Finish()};
  }

  TempFolder Temp;
  // Temp is declared before Output, so Temp.Path() is valid when this initializer runs.
  const fs::path Output = Temp.Path() / "output";
  int Outputs = 0;
};

TEST_F(PacketTool, CodesAndUsage) {
  // `codes` lists the status numbers with their texts, which the other tests see at the end of
  // their lines.
  const ToolRun codes = Tool({"codes"}).Finish();
  EXPECT_EQ(codes.Exit, 0);
  EXPECT_EQ(codes.Out,
            "0 No error\n1 No good\n2 No packet\n3 No data\n4 No memory\n5 Data error\n6 Send error\n"
            "7 Receive error\n8 Packet out of order\n9 Stream not open\n10 Break\n"
            "11 Incorrect packet type received\n12 File error\n13 Data mismatch\n");
  // Each of these argument lists is a usage mistake, and each must end with exit code 2, apart
  // from the code 1 used for runtime failures.
  const std::vector<std::vector<std::string>> wrong = {
      {},
      {"unknown"},
      {"dump"},
      {"dump", "a", "b"},
      {"listen", "--port", "0"},
      {"listen", "--port", "65536"},
      {"listen", "--count", "x"},
      {"listen", "--timeout", "-1"},
      {"listen", "--receive-file", "."},  // which type the file has must be said
      {"send", "127.0.0.1"},
      {"send", "--count", "2", "127.0.0.1", "f"},
  };
  for (const auto& arguments : wrong)
    EXPECT_EQ(Tool(arguments).Finish().Exit, 2) << ::testing::PrintToString(arguments);
}

TEST_F(PacketTool, Dump) {
  // Three inner packets of 17+4, 17+0 and 17+3 bytes make 58 bytes, which is the size the dump
  // reports for packet 1.
  const std::string control = Wire(1, std::string("\x05\0\0\0", 4), 0) + Wire(13, "", 0) + Wire(2, "abc", 0);
  const std::string good = Wire(2, "Anna", 0) + Wire(20, control, 1) + Wire(5, "", 9);
  struct Case {
    const char* Name;
    std::string File;
    int Exit;
    std::string Out;
  };
  // A packet line reads index, type, size, sequence; an item line reads index, type, size for
  // packets nested in a type 20 packet's data.
  const std::string goodLines =
      "packet 0 2 4 0\npacket 1 20 58 1\nitem 0 1 4\nitem 1 13 0\nitem 2 2 3\npacket 2 5 0 9\n";
  const Case cases[] = {
      {"well formed", good, 0, goodLines},
      {"empty file", "", 0, ""},
      {"trailing bytes", good + "Q7PK", 1, goodLines + "error 113 header cut short: 4 of 17 bytes\n"},
      {"bad id", "Q7PK!" + std::string(12, '\0'), 1, "error 0 header does not begin with Q7PK and a zero byte\n"},
      {"size beyond the file", Wire(5, "ab", 0, 3), 1, "error 0 size 3 beyond the 2 bytes left\n"},
      {"malformed item", Wire(7, "", 0) + Wire(20, Wire(1, "ab", 0) + Wire(3, "", 0, -4), 1), 1,
       "packet 0 7 0 0\npacket 1 20 36 1\nitem 0 1 2\nerror 53 negative size -4\n"},
  };
  for (const Case& c : cases) {
    std::ofstream(Temp / "dump.bin", std::ios::binary) << c.File;
    // Every case reuses dump.bin, so each write replaces the last one.
    const ToolRun run = Tool({"dump", Temp / "dump.bin"}).Finish();
    EXPECT_EQ(run.Exit, c.Exit) << c.Name;
    EXPECT_EQ(run.Out, c.Out) << c.Name;
  }
  EXPECT_EQ(Tool({"dump", Temp / "missing.bin"}).Finish().Exit, 1);
}

TEST_F(PacketTool, ListenAndSendTalk) {
  // The file's sequence numbers (77, 0, 0) are not what goes out: send numbers the packets 2, 3,
  // 4, after the handshake's 0 and 1.
  std::ofstream(Temp / "packets.bin", std::ios::binary)
      << Wire(5, "abc", 77) + Wire(20, Wire(1, "x", 0), 0) + Wire(6, std::string(40000, 'w'), 0);
  const std::string port = std::to_string(FreePort());
  Started listener = Tool({"listen", "--port", port, "--name", "Listener", "--count", "3", "--timeout", "10"});
  // The listener may not be listening yet: send again while nobody answers.
  ToolRun sent;
  // At most 100 tries with 50 ms pauses, about five seconds plus run time, while send still
  // reports that nobody answered.
  for (int attempt = 0; attempt < 100; ++attempt) {
    sent = Tool({"send", "--port", port, "--name", "Sender", "127.0.0.1", Temp / "packets.bin"}).Finish();
    if (sent.Out != "open Stream not open\n") break;
    std::this_thread::sleep_for(milliseconds(50));
  }
  EXPECT_EQ(sent.Exit, 0);
  // A send line reads type, data size, sequence and status. Wire(1, "x", 0) is 17 + 1 = 18 bytes.
  EXPECT_EQ(sent.Out, "handshake Listener\nsent 5 3 2 No error\nsent 20 18 3 No error\nsent 6 40000 4 No error\n");
  const ToolRun listened = listener.Finish();
  EXPECT_EQ(listened.Exit, 0);
  EXPECT_EQ(listened.Out,
            "handshake Sender 127.0.0.1\npacket 5 3 2 No error\npacket 20 18 3 No error\n"
            "packet 6 40000 4 No error\n");
}

TEST_F(PacketTool, ListenToPython) {
  struct Case {
    const char* Scenario;
    std::vector<std::string> Options;
    int Exit;
    std::string Out;
  };
  // With --count 10 the stream ends before ten packets arrive. Bytes between packets are shown as
  // garbage in hex. Sequence 6 after 4 is out of order, and the size 0x7FFFFFFF is reported as No
  // memory.
  const Case cases[] = {
      {"sequence",
       {"--count", "10"},
       1,
       "handshake Python 127.0.0.1\n"
       "packet 5 3 2 No error\n"
       "packet 20 58 3 No error\n"
       "garbage 01 02 03 FE FF\n"
       "packet 7 1 4 No error\n"
       "packet 5 0 6 Packet out of order\n"
       "packet 20 2147483647 7 No memory\n"},
      {"sequence", {"--count", "2"}, 0, "handshake Python 127.0.0.1\npacket 5 3 2 No error\npacket 20 58 3 No error\n"},
      {"sequence",
       {"--count", "2", "--type", "20"},
       1,
       "handshake Python 127.0.0.1\npacket 5 3 2 Incorrect packet type received\n"},
      {"stray",
       {"--count", "5"},
       1,
       "handshake Python 127.0.0.1\n"
       "garbage A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF B0 B1 B2 B3\n"
       "packet 7 0 2 No error\n"
       "garbage 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13\n"
       "packet 0 0 0 No packet\n"},
      {"negative", {}, 1, "handshake Python 127.0.0.1\npacket 5 -1 2 Data error\n"},
  };
  for (const Case& c : cases) {
    const auto [listened, python] = ListenToPython(c.Scenario, c.Options);
    EXPECT_EQ(listened.Exit, c.Exit) << c.Scenario;
    EXPECT_EQ(listened.Out, c.Out) << c.Scenario;
    // Python read the tool's name packet from the wire: the first packet the host sends is 0.
    EXPECT_EQ(python.Out, "host 2 4 0 Tool\n") << c.Scenario;
  }
}

TEST_F(PacketTool, SilentPeersEndListenInTime) {
  // In "silent" Python connects and sleeps before any handshake. In "hush" it does the handshake
  // and then sleeps. Both sleeps are 30 s, far past the tool's 2 s timeout.
  for (const std::string scenario : {"silent", "hush"}) {
    const auto start = Clock::now();
    const std::string port = std::to_string(FreePort());
    Started listener = Tool({"listen", "--port", port, "--timeout", "2"});
    Started python = Python({"client", port, scenario});
    const ToolRun listened = listener.Finish();
    const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    // The Python peer would otherwise sleep on for 30 s, so it is killed once the listener has
    // ended.
    python.Process->Signal(SIGKILL);
    EXPECT_EQ(listened.Exit, 1) << scenario;
    EXPECT_LT(took, milliseconds(3000)) << scenario;  // the timeout and a second
    // Silent from the start the handshake fails; silent after it the first packet does.
    EXPECT_EQ(listened.Out,
              scenario == "silent" ? "open Receive error\n" : "handshake Python 127.0.0.1\npacket 0 0 0 No good\n")
        << scenario;
  }
  // Nobody at all.
  const ToolRun alone = Tool({"listen", "--port", std::to_string(FreePort()), "--timeout", "0.5"}).Finish();
  EXPECT_EQ(alone.Exit, 1);
  EXPECT_EQ(alone.Out, "open Stream not open\n");
  EXPECT_LT(alone.Took, milliseconds(1500));
}

TEST_F(PacketTool, SendToPython) {
  // The second packet's data is the 18-byte packet Wire(1, "x", 0); Python prints it back as raw
  // bytes.
  const std::string packets = Wire(5, "abc", 0) + Wire(20, Wire(1, "x", 0), 0) + Wire(9, "", 0);
  const auto [sent, python] = SendToPython("receive", packets);
  EXPECT_EQ(sent.Exit, 0);
  EXPECT_EQ(sent.Out, "handshake PyHost\nsent 5 3 2 No error\nsent 20 18 3 No error\nsent 9 0 4 No error\n");
  // What Python read off the wire: the handshake, then the packets numbered on.
  EXPECT_EQ(python.Out, "name 2 6 0 Sender\naddress 27 9 1 127.0.0.1\ngot 5 3 2 abc\ngot 20 18 3 " +
                            std::string("Q7PK\0\x01\0\0\0\x01\0\0\0\0\0\0\0x", 18) + "\ngot 9 0 4 \n");
}

TEST_F(PacketTool, APeerThatHangsUpDoesNotKillSend) {
  std::string packets;
  // Sixteen packets of 1 MiB each keep send writing after the "hangup" peer has closed the
  // connection, so the failure happens in the middle of a send.
  for (int i = 0; i < 16; ++i) packets += Wire(20, std::string(1 << 20, static_cast<char>('a' + i)), 0);
  const auto [sent, python] = SendToPython("hangup", packets);
  EXPECT_EQ(sent.Exit, 1);  // an exit code: -1 would mean a signal ended it
  // rfind with position 0 is a starts-with test: the handshake must have completed before the
  // failure.
  EXPECT_EQ(sent.Out.rfind("handshake PyHost\n", 0), 0u) << sent.Out;
  EXPECT_NE(sent.Out.find(" No good\n"), std::string::npos) << sent.Out;
}

TEST_F(PacketTool, ReceivedFileNamesStayInTheFolder) {
  const fs::path inbox = Temp.Path() / "Inbox";
  fs::create_directories(inbox / "Sub");
  // Old.txt exists beforehand so the test can see a received file replace it.
  std::ofstream(inbox / "Old.txt") << "old";
  struct Case {
    std::string Name;
    std::string Line;
    std::string Stored;  // the file that must hold Python's data, if any
  };
  // Only the last path part of the received name is used, so "../x", "/etc/x" and "a/b" all land
  // in Inbox. An empty name, "." and "..", an existing folder, and a name with control bytes are
  // refused, and the control bytes are printed as \x escapes.
  const Case cases[] = {
      {"Plain.txt", "file Plain.txt No error\n", "Plain.txt"},
      {"../x", "file x No error\n", "x"},
      {"/etc/x", "file x No error\n", "x"},
      {"a/b", "file b No error\n", "b"},
      {"Old.txt", "file Old.txt No error\n", "Old.txt"},
      {"", "file  File error\n", ""},
      {".", "file . File error\n", ""},
      {"..", "file .. File error\n", ""},
      {"Sub", "file Sub File error\n", ""},
      {"esc\x1b]0;title\x07", "file esc\\x1b]0;title\\x07 File error\n", ""},
  };
  for (const Case& c : cases) {
    // Python sends a type 4 packet holding the name, then a type 11 packet holding "from python";
    // --type 11 makes the tool expect the latter.
    const auto [listened, python] =
        ListenToPython("file:" + c.Name, {"--receive-file", inbox.string(), "--type", "11", "--timeout", "10"});
    EXPECT_EQ(listened.Out, "handshake Python 127.0.0.1\n" + c.Line) << c.Name;
    EXPECT_EQ(listened.Exit, c.Stored.empty() ? 1 : 0) << c.Name;
    if (!c.Stored.empty()) {
      EXPECT_EQ(ReadFile(inbox / c.Stored), "from python") << c.Name;
    }
  }
  // The refused name "Sub" must leave the existing folder untouched.
  EXPECT_TRUE(fs::is_directory(inbox / "Sub"));
  std::vector<std::string> outside;
  // If anything had escaped Inbox, for example "../x" written as Temp/x, it would show up here
  // next to Inbox and output.
  for (const auto& item : fs::directory_iterator(Temp.Path())) outside.push_back(item.path().filename());
  std::sort(outside.begin(), outside.end());
  EXPECT_EQ(outside, (std::vector<std::string>{"Inbox", "output"}));
}

}  // namespace
