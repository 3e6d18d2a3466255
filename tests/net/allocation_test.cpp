// allocation_test.cpp -- sizes claimed by a peer cost no memory before their bytes arrive. This
// program replaces the global allocation functions to record the largest single allocation, so it
// holds no other tests.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "common/net/packet_stream.h"
#include "tests/net/raw_peer.h"
#include "tests/support/memory_channel.h"

namespace {

std::atomic<std::size_t> LargestAllocation{0};

void* Allocate(std::size_t size) {
  std::size_t largest = LargestAllocation.load();
  while (size > largest && !LargestAllocation.compare_exchange_weak(largest, size)) {
  }
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

using nettest::Wire;

TEST(Allocation, ClaimedSizesCostNothingUntilTheirBytesArrive) {
  constexpr std::size_t Small = 1 << 20;  // far below any size claimed here
  struct Case {
    const char* Name;
    std::string Sent;
    PacketResult Result;
  };
  const Case cases[] = {
      {"largest size", Wire(20, "", 0, INT32_MAX), PacketResult::NoMemory},
      {"negative size", Wire(20, "", 0, -1), PacketResult::DataError},
      {"just over the control limit", Wire(20, "", 0, (64 << 20) + 1), PacketResult::NoMemory},
      {"60 MiB claimed, 100 bytes sent", Wire(20, std::string(100, 'x'), 0, 60 << 20), PacketResult::DataError},
      {"a file of 64 MiB claimed, 70000 bytes sent", Wire(10, std::string(70000, 'f'), 0, 64 << 20),
       PacketResult::DataError},
  };
  for (const Case& c : cases) {
    MemoryChannel channel(c.Sent, 4096);
    Q7PacketStream stream(channel);
    Q7Packet packet;
    LargestAllocation = 0;
    EXPECT_EQ(stream.Receive(packet), c.Result) << c.Name;
    EXPECT_LT(LargestAllocation.load(), Small) << c.Name;
  }
  // Bytes that do arrive are received whole, however many.
  const std::string large(5 << 20, 'L');
  MemoryChannel channel(Wire(20, large, 0));
  Q7PacketStream stream(channel);
  Q7Packet packet;
  ASSERT_EQ(stream.Receive(packet), PacketResult::NoError);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(packet.Data()), 5 << 20), large);
}

}  // namespace
