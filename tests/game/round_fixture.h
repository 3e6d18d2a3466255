// round_fixture.h -- rounds built in the test's own folder: scenario folders with "Scenario.txt"
// and a definition whose "Graphics.bmp" is written byte by byte, player folders, and the German
// texts of the engine's language strings read straight from the string file.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/os/charset.h"
#include "tests/support/bitmap_bytes.h"

namespace roundtest {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(file.good()) << path;
}

inline std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// An uncompressed 8-bit Windows bitmap: file header, info header, 256 palette entries (a grey
// ramp), rows bottom-up padded to four bytes.
inline std::string Bitmap8(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>((x + y) % 64);
  return HandBitmap8(width, height, pixels, [](int i) { return static_cast<std::uint32_t>(i * 0x010101); });
}

// A definition folder "NAME.q7d" with its core and graphics.
inline void MakeDefinition(const fs::path& folder, std::string_view id, int width = 8, int height = 6) {
  WriteFile(folder / "DefCore.txt", "[DefCore]\r\nid=" + std::string(id) + "\r\nVersion=4,5,0\r\nWidth=" +
                                        std::to_string(width) + "\r\nHeight=" + std::to_string(height) + "\r\n");
  WriteFile(folder / "Graphics.bmp", Bitmap8(width, height));
}

// A player folder "NAME.q7p".
inline void MakePlayer(const fs::path& folder, std::string_view name) {
  WriteFile(folder / "Player.txt", "[Player]\r\nName=" + std::string(name) + "\r\n");
}

// The scenario's own material group: the two materials every round needs, Earth, and the texture
// a generated map draws earth with.
inline void MakeMaterials(const fs::path& folder) {
  for (const char* name : {"Vehicle", "Tunnel", "Earth"})
    WriteFile(folder / (std::string(name) + ".q7m"), "[Material]\r\nName=" + std::string(name) + "\r\n");
  WriteFile(folder / "Smooth.bmp", HandBitmap8(8, 8, std::vector<std::uint8_t>(64, 1), [](int) { return 0u; }));
}

// A living crew member "CREW" (8 × 10, standing on two vertices), whose players stay in the round:
// a player without crew is eliminated at the first check.
inline void MakeCrewDefinition(const fs::path& folder) {
  WriteFile(folder / "DefCore.txt",
            "[DefCore]\r\nid=CREW\r\nVersion=4,5,0\r\nCategory=8\r\nCrewMember=1\r\nWidth=8\r\nHeight=10\r\n"
            "Offset=-4,-5\r\nValue=30\r\nVertices=2\r\nVertexX=0,0\r\nVertexY=4,-4\r\nVertexCNAT=8,4\r\n"
            "VertexFriction=50,50\r\n[Physical]\r\nEnergy=50000\r\n");
  WriteFile(folder / "Graphics.bmp", Bitmap8(8, 10));
}

// A scenario folder "NAME.q7s" with "Scenario.txt", its own materials (solid earth), the
// definitions "Crate.q7d" and "Crew.q7d" inside and any further text entries. Unless the scenario
// text has player sections of its own, every player starts with one "CREW".
inline void MakeScenario(const fs::path& folder, std::string_view scenarioText,
                         const std::map<std::string, std::string>& entries = {}, bool withDefinition = true) {
  fs::create_directories(folder);
  std::string scenario(scenarioText);
  if (withDefinition && scenario.find("[Player1]") == std::string::npos)
    for (int slot = 1; slot <= 4; ++slot)
      scenario += "\r\n[Player" + std::to_string(slot) + "]\r\nStandardCrew=CREW\r\n";
  WriteFile(folder / "Scenario.txt", scenario);
  MakeMaterials(folder / "Material.q7g");
  if (withDefinition) {
    WriteFile(folder / "Material.q7g" / "Earth.q7m", "[Material]\r\nName=Earth\r\nDensity=50\r\n");
    MakeDefinition(folder / "Crate.q7d", "CRAT");
    MakeCrewDefinition(folder / "Crew.q7d");
  }
  for (const auto& [name, text] : entries) WriteFile(folder / name, text);
}

// A player section that parks the player's crew member, one of the shipped "VXIL", at (x, y): the
// player stays in the round (one without crew is eliminated at the first check) without taking
// part in what the test watches.
inline std::string ParkedCrewSection(int x, int y) {
  return "[Player1]\r\nStandardCrew=VXIL\r\nPosition=" + std::to_string(x) + "," + std::to_string(y) +
         "\r\nEnforcePosition=1\r\n";
}

// A scenario folder "NAME.q7s" played with the shipped definitions on an exact landscape (an 8-bit
// bitmap of landscape pixels), whose material indices are fixed by `materials` in this order, with
// its script and any further sections ("[Weather]\r\n…") after the landscape's. Returns its path.
inline std::string WriteExactScenario(const fs::path& folder, std::string_view title,
                                      const std::vector<std::string>& materials, const std::string& landscape,
                                      std::string_view script, std::string_view sections = {}) {
  WriteFile(folder / "Scenario.txt", "[Head]\r\nTitle=" + std::string(title) +
                                         "\r\n\r\n[Definitions]\r\nDefinition1=Objects.q7d\r\n\r\n"
                                         "[Landscape]\r\nExactLandscape=1\r\n" +
                                         (sections.empty() ? "" : "\r\n" + std::string(sections)));
  std::string enumeration = "[Enumeration]\r\n";
  for (const std::string& material : materials) enumeration += material + "\r\n";
  WriteFile(folder / "MatMap.txt", enumeration + " ");
  WriteFile(folder / "Landscape.bmp", landscape);
  WriteFile(folder / "Script.c", script);
  return folder.string();
}

// The engine's German text of a language string, as the log holds it (Windows-1252), read from
// the string file of the sources ("NUMBER<tab>TEXT" lines).
inline std::string GermanText(int number) {
  std::ifstream file(fs::path(VEXIL_SOURCE_DIR) / "engine/app/strings/German.txt", std::ios::binary);
  const std::string prefix = std::to_string(number) + "\t";
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(prefix, 0) == 0) return os::Cp1252FromUtf8(std::string_view(line).substr(prefix.size()));
  }
  ADD_FAILURE() << "no German text " << number;
  return "<missing " + std::to_string(number) + ">";
}

using TextArgument = std::variant<long long, std::string>;

// The German text with its conversions ("%d", "%02d", "%i", "%s") filled in, in order.
inline std::string GermanText(int number, const std::vector<TextArgument>& arguments) {
  const std::string format = GermanText(number);
  std::string text;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 >= format.size()) {
      text += format[i];
      continue;
    }
    std::size_t at = i + 1;
    const bool zeros = format[at] == '0';
    int width = 0;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9') width = width * 10 + (format[at++] - '0');
    if (at >= format.size()) break;
    if (format[at] == '%') {
      text += '%';
    } else if (next < arguments.size()) {
      const TextArgument& argument = arguments[next++];
      std::string value = std::holds_alternative<long long>(argument) ? std::to_string(std::get<long long>(argument))
                                                                       : std::get<std::string>(argument);
      while (static_cast<int>(value.size()) < width) value.insert(value.begin(), zeros ? '0' : ' ');
      text += value;
    }
    i = at;
  }
  return text;
}

inline std::size_t CountOf(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

}  // namespace roundtest
