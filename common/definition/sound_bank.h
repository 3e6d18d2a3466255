// sound_bank.h -- the sounds of definitions, held as the bytes of their files until the sound
// output plays them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Q7Group;

// Who receives a definition group's sounds while it loads.
class Q7SoundLoader {
 public:
  virtual ~Q7SoundLoader() = default;
  virtual void LoadGroupSounds(Q7Group& group) = 0;
};

class Q7SoundBank final : public Q7SoundLoader {
 public:
  struct Sound {
    std::string Name;
    std::vector<std::uint8_t> Bytes;
  };

  // Every "*.wav" entry of the group; a sound of a name already held is replaced.
  void LoadGroupSounds(Q7Group& group) override;
  const Sound* Find(std::string_view name) const;
  const std::vector<Sound>& Sounds() const { return Held; }
  void Clear() { Held.clear(); }

 private:
  std::vector<Sound> Held;
};
