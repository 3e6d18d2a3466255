// content.h -- the content build: every picture drawn by code, every sound synthesised, every
// tune written note by note, with the text sources of content/, into an unpacked staging tree
// that is then packed into the program folder. Nothing from the clock or a random seed leaks in:
// two builds give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ContentBuild {
  std::string SourceFolder;   // content/ of the repository
  std::string StagingFolder;  // the unpacked tree, one folder per group
  std::string GameFolder;     // the program folder that receives the packed groups
};

// The time stamped on every entry and group (reproducible builds).
inline constexpr std::int32_t ContentTime = 1767225600;  // 2026-01-01 00:00:00 UTC

// Fails the build with a message (the tool exits non-zero).
[[noreturn]] void ContentFail(std::string_view what);

void WriteTextFile(std::string_view path, std::string_view text);
void WriteBinaryFile(std::string_view path, const std::vector<std::uint8_t>& bytes);
void MakeFolder(std::string_view path);
// Copies the text sources of a folder of content/ into the staging tree (recursively).
void CopySources(const ContentBuild& build, std::string_view sourceSub, std::string_view stagingSub);

// The builders, one per part of the content; each writes into the staging tree.
void BuildMaterials(const ContentBuild& build);
void BuildGraphics(const ContentBuild& build);
void BuildSounds(const ContentBuild& build);
void BuildMusic(const ContentBuild& build);
void BuildObjects(const ContentBuild& build);
void BuildScenarios(const ContentBuild& build);
void BuildPlayers(const ContentBuild& build);
// One picture showing every definition's graphics, the materials and the textures.
void BuildContactSheet(const ContentBuild& build);
