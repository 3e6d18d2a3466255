// packet_stream_files.cpp -- whole files over a packet stream: a name packet, then the contents.
#include <string>

#include "common/net/packet_stream.h"
#include "common/net/safe_file_name.h"
#include "common/os/files.h"
#include "common/os/paths.h"
#include "common/os/replace_file.h"

PacketResult Q7PacketStream::SendFile(std::string_view filename, std::int32_t type) {
  StartOperation();
  // Loaded first: a file that cannot be read sends nothing, instead of a name without contents.
  Q7Packet contents;
  if (!contents.LoadFromFile(filename, type)) return PacketResult::FileError;
  Q7Packet name;
  name.SetText(PacketType::FileName, os::FileNameOf(filename));
  const PacketResult sent = SendPacket(name);
  return sent != PacketResult::NoError ? sent : SendPacket(contents);
}

PacketResult Q7PacketStream::ReceiveFile(std::string_view folder, std::int32_t type) {
  std::string name;
  return ReceiveFile(folder, type, name);
}

PacketResult Q7PacketStream::ReceiveFile(std::string_view folder, std::int32_t type, std::string& name) {
  StartOperation();
  name.clear();
  if (folder.empty()) return PacketResult::NoData;
  Q7Packet packet;
  PacketResult result = ReceiveOfType(packet, PacketType::FileName, std::nullopt);
  if (result != PacketResult::NoError) return result;
  const std::string_view received(reinterpret_cast<const char*>(packet.Data()), static_cast<std::size_t>(packet.Size));
  name = std::string(received.substr(0, PeerTextLimit));
  const std::optional<std::string> safe = SafeFileName(received);
  // The contents are received even for a name that is refused, so the stream stays in step.
  result = ReceiveOfType(packet, type, FilePacketLimit);
  if (result != PacketResult::NoError) return result;
  if (!safe) return PacketResult::FileError;
  name = *safe;
  const std::string target = os::JoinPath(folder, *safe);
  // A folder of that name is the user's, never the sender's to replace.
  if (os::FolderExists(target)) return PacketResult::FileError;
  const std::string_view contents(reinterpret_cast<const char*>(packet.Data()), static_cast<std::size_t>(packet.Size));
  std::string error;
  // A link of that name is replaced itself: the file it points to may lie outside the folder.
  if (!os::ReplaceFile(target, contents, os::FileAccess::Default, error, os::AtLink::Replace))
    return PacketResult::FileError;
  return PacketResult::NoError;
}
