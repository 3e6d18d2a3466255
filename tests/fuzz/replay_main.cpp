// replay_main.cpp -- runs the fuzz entry point over every file of the given folders (and over
// files given directly), in name order: the corpus as an ordinary test, with any compiler. A crash,
// a hang or a sanitizer report fails it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const fs::path given = argv[i];
    if (fs::is_directory(given)) {
      for (const fs::directory_entry& item : fs::directory_iterator(given))
        if (item.is_regular_file()) inputs.push_back(item.path());
    } else {
      inputs.push_back(given);
    }
  }
  std::sort(inputs.begin(), inputs.end());
  if (inputs.empty()) {
    std::fprintf(stderr, "group_fuzz_replay: no inputs (usage: group_fuzz_replay FOLDER|FILE...)\n");
    return 1;
  }
  for (const fs::path& input : inputs) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fs::file_size(input)));
    std::ifstream file(input, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
      std::fprintf(stderr, "group_fuzz_replay: cannot read %s\n", input.c_str());
      return 1;
    }
    std::printf("%s (%zu bytes)\n", input.filename().c_str(), bytes.size());
    std::fflush(stdout);  // the last name shown is the input that failed
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
  std::printf("replayed %zu inputs\n", inputs.size());
  return 0;
}
