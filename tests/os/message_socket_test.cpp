// message_socket_test.cpp -- messages between processes over real local sockets, each test with
// its own runtime folder and caption.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "common/os/message_socket.h"
#include "tests/os/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Collects the messages a server handles; answers with `Answer`.
struct Recorder {
  // Returned by the handler for every message; setting it to false makes SendSocketMessage fail in
  // the sender.
  bool Answer = true;
  // Serialises the handler's appends with Count, since the server may call the handler from a
  // thread other than the test's.
  std::mutex Lock;
  std::vector<os::SocketMessage> Messages;

  // The lambda captures this, so the Recorder must outlive the server using it; each test declares
  // the recorder before the server, so the server is destroyed first.
  os::MessageSocketServer::Handler Handler() {
    return [this](const os::SocketMessage& message) {
      const std::lock_guard guard(Lock);
      Messages.push_back(message);
      return Answer;
    };
  }
  std::size_t Count() {
    const std::lock_guard guard(Lock);
    return Messages.size();
  }
};

// Each test uses a private runtime folder and a caption unique to the test and process, so
// parallel runs never meet on one socket.
class MessageSocket : public ::testing::Test {
 protected:
  void SetUp() override {
    // The runtime folder is made owner-only before XDG_RUNTIME_DIR points at it.
    ASSERT_EQ(::chmod(Temp.Path().c_str(), 0700), 0);
    Environment.Set("XDG_RUNTIME_DIR", Temp.Path().string());
    Caption = std::string("Vexil Test ") +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + " " +
              std::to_string(::getpid());
    std::string error;
    SocketPath = os::MessageSocketPath(Caption, error);
    // The socket is expected at the runtime folder joined with the caption plus ".sock".
    ASSERT_EQ(SocketPath, Temp / (Caption + ".sock")) << error;
  }

  bool Send(const os::SocketMessage& message, std::string& error, int timeoutMs = 5000) const {
    return os::SendSocketMessage(Caption, message, timeoutMs, error);
  }

  // A client of our own making, connected to the socket.
  int Connect() const {
    // The sockaddr_un is value-initialised and strncpy copies at most size minus one bytes, so the
    // path stays terminated; a failed connect is recorded but the fd is still returned.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, SocketPath.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);
    return fd;
  }

  TempFolder Temp;
  ScopedEnvironment Environment;
  std::string Caption;
  std::string SocketPath;
};

TEST_F(MessageSocket, MessageReachesTheHandler) {
  Recorder recorder;
  os::MessageSocketServer server;
  std::string error;
  ASSERT_TRUE(server.Start(Caption, recorder.Handler(), error)) << error;
  EXPECT_TRUE(server.Listening());

  // The socket is private to the user.
  struct stat info {};
  ASSERT_EQ(::lstat(SocketPath.c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  // No group or other permission bits may be set on the socket file.
  EXPECT_EQ(info.st_mode & 077, 0u);

  EXPECT_TRUE(Send({11, 0xDEADBEEF, 7}, error)) << error;
  EXPECT_TRUE(Send({13, 0, 0xFFFFFFFF}, error)) << error;
  // The count is read right after Send returns because Send waits for the handler's answer.
  ASSERT_EQ(recorder.Count(), 2u);  // handled before the answer came
  EXPECT_EQ(recorder.Messages[0].Number, 11u);
  EXPECT_EQ(recorder.Messages[0].First, 0xDEADBEEFu);
  EXPECT_EQ(recorder.Messages[0].Second, 7u);
  EXPECT_EQ(recorder.Messages[1].Number, 13u);
  EXPECT_EQ(recorder.Messages[1].First, 0u);
  EXPECT_EQ(recorder.Messages[1].Second, 0xFFFFFFFFu);
}

TEST_F(MessageSocket, UnhandledMessageFailsTheSender) {
  Recorder recorder;
  recorder.Answer = false;
  os::MessageSocketServer server;
  std::string error;
  ASSERT_TRUE(server.Start(Caption, recorder.Handler(), error)) << error;
  error.clear();
  EXPECT_FALSE(Send({11, 1, 2}, error));
  EXPECT_NE(error, "");
  EXPECT_EQ(recorder.Count(), 1u);
}

TEST_F(MessageSocket, OneServerPerCaption) {
  Recorder first, second;
  os::MessageSocketServer a, b;
  std::string error;
  ASSERT_TRUE(a.Start(Caption, first.Handler(), error)) << error;
  error.clear();
  EXPECT_FALSE(b.Start(Caption, second.Handler(), error));
  EXPECT_NE(error, "");
  EXPECT_FALSE(b.Listening());
  EXPECT_TRUE(Send({1, 2, 3}, error)) << error;  // the first one still serves
  EXPECT_EQ(first.Count(), 1u);

  a.Stop();
  EXPECT_FALSE(a.Listening());
  // symlink_status checks the socket file itself, without following it.
  EXPECT_FALSE(fs::exists(fs::symlink_status(SocketPath)));
  EXPECT_FALSE(Send({1, 2, 3}, error));

  // Once a has stopped and its socket file is gone, b can start on the same caption.
  ASSERT_TRUE(b.Start(Caption, second.Handler(), error)) << error;
  EXPECT_TRUE(Send({4, 5, 6}, error)) << error;
  EXPECT_EQ(first.Count(), 1u);
  EXPECT_EQ(second.Count(), 1u);
}

TEST_F(MessageSocket, LeftoverSocketFileIsReplaced) {
  // What a crashed program leaves: a socket file nobody listens on.
  const int stale = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, SocketPath.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(stale, 1), 0);
  ::close(stale);
  ASSERT_TRUE(fs::is_socket(SocketPath));

  Recorder recorder;
  os::MessageSocketServer server;
  std::string error;
  ASSERT_TRUE(server.Start(Caption, recorder.Handler(), error)) << error;
  EXPECT_TRUE(Send({7, 8, 9}, error)) << error;
  EXPECT_EQ(recorder.Count(), 1u);
}

// Clients that do not speak the protocol get no answer and do not stop the server.
TEST_F(MessageSocket, BadClientsAreIgnored) {
  Recorder recorder;
  os::MessageSocketServer server;
  std::string error;
  ASSERT_TRUE(server.Start(Caption, recorder.Handler(), error)) << error;

  const struct {
    const char* What;
    std::string Bytes;
  } clients[] = {
      {"wrong magic", std::string("XXXX") + std::string(12, '\1')},
      {"half a message", std::string("Q7MS\1\0\0", 7)},
      {"nothing", ""},
  };
  for (const auto& client : clients) {
    const int fd = Connect();
    ASSERT_EQ(::send(fd, client.Bytes.data(), client.Bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(client.Bytes.size()))
        << client.What;
    ::shutdown(fd, SHUT_WR);
    char answer = 0;
    EXPECT_EQ(::recv(fd, &answer, 1, 0), 0) << client.What;  // closed without an answer
    ::close(fd);
    // A well-formed message after each bad client must still go through, so the recorder ends with
    // one message per client, all numbered 11.
    EXPECT_TRUE(Send({11, 1, 1}, error)) << client.What << ": " << error;
  }
  EXPECT_EQ(recorder.Count(), std::size(clients));
  for (const auto& message : recorder.Messages) EXPECT_EQ(message.Number, 11u);
}

// A client that connects and then says nothing is dropped after a while; the message queued
// behind it is served then.
TEST_F(MessageSocket, SilentClientIsDropped) {
  Recorder recorder;
  os::MessageSocketServer server;
  std::string error;
  ASSERT_TRUE(server.Start(Caption, recorder.Handler(), error)) << error;
  // The silent connection is queued ahead of Send, whose 10000 ms timeout leaves the server time
  // to drop it first.
  const int silent = Connect();
  EXPECT_TRUE(Send({11, 2, 3}, error, 10000)) << error;
  EXPECT_EQ(recorder.Count(), 1u);
  ::close(silent);
}

TEST_F(MessageSocket, NobodyListening) {
  std::string error;
  // No server was started for this caption, so the send must fail with an error text.
  EXPECT_FALSE(Send({11, 0, 0}, error));
  EXPECT_NE(error, "");
}

}  // namespace
