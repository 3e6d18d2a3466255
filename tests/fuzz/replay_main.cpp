// replay_main.cpp -- runs a fuzz entry point over every file of the given folders (and over
// files given directly), in name order: the corpus as an ordinary test, with any compiler. A crash,
// a hang or a sanitizer report fails it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const std::string program = fs::path(argv[0]).filename().string();  // one of several replay tests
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
    std::fprintf(stderr, "%s: no inputs (usage: %s FOLDER|FILE...)\n", program.c_str(), program.c_str());
    return 1;
  }
  for (const fs::path& input : inputs) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(fs::file_size(input)));
    std::ifstream file(input, std::ios::binary);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
      std::fprintf(stderr, "%s: cannot read %s\n", program.c_str(), input.c_str());
      return 1;
    }
    std::printf("%s (%zu bytes)\n", input.filename().c_str(), bytes.size());
    std::fflush(stdout);  // the last name shown is the input that failed
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
  std::printf("replayed %zu inputs\n", inputs.size());
  return 0;
}
