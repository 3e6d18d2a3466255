// message_socket.cpp -- local sockets that carry messages between the two programs.
#include "common/os/message_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "common/os/charset.h"
#include "common/os/folders.h"
#include "common/os/paths.h"

namespace os {
namespace {

// These four bytes open every message; a connection whose first bytes differ is closed without an
// answer.
constexpr std::array<char, 4> Magic = {'Q', '7', 'M', 'S'};
// 4 + 3 × 4 = 16 bytes.
constexpr std::size_t MessageSize = 16;  // magic and three little-endian 32-bit numbers
constexpr int ReceiveTimeoutMs = 2000;   // a peer that does not finish its message is dropped

// Lowest byte first: 0x01020304 is written as 04 03 02 01, whatever the machine's own byte order.
void PutNumber(unsigned char* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(value >> (8 * i));
}

// Reads bytes 3 down to 0, so 04 03 02 01 gives back 0x01020304.
std::uint32_t GetNumber(const unsigned char* in) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | in[i];
  return value;
}

bool MakeAddress(const std::string& path, sockaddr_un& address, std::string& error) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  const std::string native = Utf8FromCp1252(path);
  // sun_path must also hold the terminating zero copied below, so a path exactly its size is
  // refused as well; the check counts the UTF-8 bytes, not the Windows-1252 ones.
  if (native.size() >= sizeof address.sun_path) {
    error = "socket path too long: " + path;
    return false;
  }
  std::memcpy(address.sun_path, native.c_str(), native.size() + 1);
  return true;
}

// Waits for the descriptor to become readable; false on timeout or error.
bool WaitReadable(int fd, int timeoutMs) {
  pollfd item{fd, POLLIN, 0};
  for (;;) {
    // An interrupted poll is retried with the full timeout again.
    const int ready = ::poll(&item, 1, timeoutMs);
    if (ready > 0) return true;
    if (ready == 0 || errno != EINTR) return false;
  }
}

// The timeout bounds each wait for more bytes, not the whole read; zero from recv means the peer
// closed early and counts as failure.
bool ReadExactly(int fd, unsigned char* buffer, std::size_t size, int timeoutMs) {
  std::size_t got = 0;
  while (got < size) {
    if (!WaitReadable(fd, timeoutMs)) return false;
    const ssize_t part = ::recv(fd, buffer + got, size - got, 0);
    if (part <= 0) {
      if (part < 0 && errno == EINTR) continue;
      return false;
    }
    got += static_cast<std::size_t>(part);
  }
  return true;
}

bool SendAll(int fd, const unsigned char* data, std::size_t size) {
  std::size_t sent = 0;
  while (sent < size) {
    // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE that
    // would end the process.
    const ssize_t part = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
    if (part < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    sent += static_cast<std::size_t>(part);
  }
  return true;
}

int ConnectTo(const std::string& path, std::string& error) {
  sockaddr_un address{};
  if (!MakeAddress(path, address, error)) return -1;
  // SOCK_CLOEXEC keeps the descriptor out of programs this process starts.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  // On failure the socket is closed here, so callers own only a non-negative result.
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::string MessageSocketPath(std::string_view caption, std::string& error) {
  const std::string folder = UserRuntimeFolder(error);
  // An empty folder leaves the reason UserRuntimeFolder gave in `error`.
  if (folder.empty()) return {};
  return JoinPath(folder, std::string(caption) + ".sock");
}

MessageSocketServer::~MessageSocketServer() { Stop(); }

bool MessageSocketServer::Start(std::string_view caption, Handler handler, std::string& error) {
  // Stopping first releases the thread, descriptors and socket file of an earlier start.
  Stop();
  const std::string path = MessageSocketPath(caption, error);
  if (path.empty()) return false;
  sockaddr_un address{};
  if (!MakeAddress(path, address, error)) return false;

  // A socket file that answers belongs to a running program; one that does not is left over.
  std::string ignored;
  // The probe's error is ignored: a refused connection is the normal case of nobody listening.
  if (const int probe = ConnectTo(path, ignored); probe >= 0) {
    ::close(probe);
    error = "another program already listens as \"" + std::string(caption) + "\"";
    return false;
  }
  ::unlink(address.sun_path);

  // The stale file is removed before this because bind fails on a path that already exists.
  Listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (Listener < 0) {
    error = std::strerror(errno);
    return false;
  }
  // The socket file is created private to the user; connections are checked once more below.
  const mode_t oldMask = ::umask(077);
  // With umask 077, bind creates the socket file with no group or other access; the old mask is
  // restored right after.
  const bool bound = ::bind(Listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::umask(oldMask);
  // The pipe is the only way to end Serve, whose poll waits without a timeout; Stop closes
  // whatever of these was created.
  if (!bound || ::listen(Listener, 8) != 0 || ::pipe2(WakePipe, O_CLOEXEC) != 0) {
    error = std::strerror(errno);
    Stop();
    return false;
  }
  SocketPath = path;
  OnMessage = std::move(handler);
  // The thread starts last, after SocketPath and OnMessage are set, so Serve never sees them
  // unset.
  Thread = std::thread([this] { Serve(); });
  return true;
}

void MessageSocketServer::Stop() {
  if (Thread.joinable()) {
    // One byte in the pipe makes Serve's poll return and the thread end; joining before the
    // descriptors are closed keeps the thread from polling closed ones.
    const char wake = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(WakePipe[1], &wake, 1);
    Thread.join();
  }
  if (Listener >= 0) {
    ::close(Listener);
    Listener = -1;
    // The file is removed only when Start got as far as recording its path.
    if (!SocketPath.empty()) ::unlink(Utf8FromCp1252(SocketPath).c_str());
  }
  // Setting every descriptor back to -1 lets Stop run again, as the destructor and Start do,
  // without closing anything twice.
  for (int& fd : WakePipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  SocketPath.clear();
}

void MessageSocketServer::Serve() {
  for (;;) {
    pollfd items[2] = {{Listener, POLLIN, 0}, {WakePipe[0], POLLIN, 0}};
    // An error other than EINTR ends the thread; Listener stays open until Stop.
    if (::poll(items, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Any event on the pipe, a hangup or error included, ends the loop.
    if (items[1].revents != 0) return;
    if ((items[0].revents & POLLIN) == 0) continue;
    const int connection = ::accept4(Listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    // Connections are handled one at a time on this thread, so a peer that stalls holds up the
    // next one for up to ReceiveTimeoutMs per wait.
    HandleConnection(connection);
    ::close(connection);
  }
}

void MessageSocketServer::HandleConnection(int connection) {
  // Only this user's own processes may send messages.
  ucred peer{};
  socklen_t length = sizeof peer;
  // SO_PEERCRED gives the credentials the peer had when it connected; a connection from another
  // user is closed without an answer.
  if (::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::getuid())
    return;
  std::array<unsigned char, MessageSize> buffer{};
  if (!ReadExactly(connection, buffer.data(), buffer.size(), ReceiveTimeoutMs)) return;
  if (std::memcmp(buffer.data(), Magic.data(), Magic.size()) != 0) return;
  const SocketMessage message{GetNumber(&buffer[4]), GetNumber(&buffer[8]), GetNumber(&buffer[12])};
  // The handler runs here on the server thread while the sender waits; its result goes back as one
  // byte, 1 for handled and 0 for not.
  const unsigned char answer = OnMessage(message) ? 1 : 0;
  SendAll(connection, &answer, 1);
}

bool SendSocketMessage(std::string_view caption, const SocketMessage& message, int timeoutMs,
                       std::string& error) {
  const std::string path = MessageSocketPath(caption, error);
  if (path.empty()) return false;
  // ConnectTo's reason is kept inside the wider message.
  const int fd = ConnectTo(path, error);
  if (fd < 0) {
    error = "no program listens as \"" + std::string(caption) + "\" (" + error + ")";
    return false;
  }
  std::array<unsigned char, MessageSize> buffer{};
  std::memcpy(buffer.data(), Magic.data(), Magic.size());
  PutNumber(&buffer[4], message.Number);
  PutNumber(&buffer[8], message.First);
  PutNumber(&buffer[12], message.Second);
  unsigned char answer = 0;
  bool ok = SendAll(fd, buffer.data(), buffer.size());
  // The answer is read only after the whole message went out; `timeoutMs` bounds only the waits
  // for the answer byte.
  ok = ok && ReadExactly(fd, &answer, 1, timeoutMs);
  ::close(fd);
  if (!ok) {
    error = "no answer from \"" + std::string(caption) + "\"";
    return false;
  }
  // Any byte other than 1 counts as not handled.
  if (answer != 1) {
    error = "the message was not handled";
    return false;
  }
  return true;
}

}  // namespace os
