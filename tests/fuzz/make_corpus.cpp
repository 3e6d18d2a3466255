// make_corpus.cpp -- writes the seed corpus of the group fuzzer into a folder: small groups made by
// the library (as files, and a few as their decompressed images, which the fuzzer wraps in a
// stream itself) and hostile variants of them. The seeds are committed in tests/fuzz/corpus; run
// this only to make them again:
//   cmake --build BUILD --target group_fuzz_corpus && BUILD/tests/fuzz/group_fuzz_corpus tests/fuzz/corpus
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/group/buffered_file.h"
#include "common/group/group.h"
#include "common/group/group_format.h"
#include "common/group/group_items.h"
#include "common/group/group_library.h"
#include "common/os/file.h"
#include "common/os/files.h"
#include "common/os/paths.h"
#include "tests/support/temp_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::int32_t SeedTime = 1'000'000'000;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "group_fuzz_corpus: %s\n", what.c_str());
  std::exit(1);
}

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A 4 × 3 bitmap of 8 bits per pixel.
Bytes SmallBitmap() {
  constexpr std::size_t PixelStart = 14 + 40 + 1024;
  Bytes bmp(PixelStart + 4 * 3, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  Put32(bmp, 2, static_cast<std::uint32_t>(bmp.size()));
  Put32(bmp, 10, PixelStart);
  Put32(bmp, 14, 40);
  Put32(bmp, 18, 4);
  Put32(bmp, 22, 3);
  bmp[26] = 1;
  bmp[28] = 8;
  for (std::size_t i = 0; i < 12; ++i) bmp[PixelStart + i] = static_cast<std::uint8_t>(i * 7);
  for (std::size_t i = 0; i < 256; ++i) bmp[54 + 4 * i + (i % 3)] = static_cast<std::uint8_t>(i);
  return bmp;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  os::File file;
  if (!file.Open(path, os::File::Mode::Create) || !file.Write(bytes.data(), bytes.size()) || !file.Close())
    Fail("cannot write " + path);
}

Bytes ReadFile(const std::string& path) {
  std::string text;
  if (!os::ReadWholeFile(path, text)) Fail("cannot read " + path);
  return Text(text);
}

// A group file with the given entries, made through Q7Group.
void MakeGroup(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& entries) {
  Q7Group group;
  if (!group.Open(path, true)) Fail("cannot create " + path);
  for (const auto& [name, bytes] : entries)
    if (!group.AddMemory(name, bytes, false)) Fail("cannot add " + name);
  if (!group.Close()) Fail("cannot write " + path + ": " + group.GetError());
}

// A folder of files (name → text; names with '/' lie in subfolders) packed into a group file.
void MakePackedFolder(const std::string& path, const std::vector<std::pair<std::string, std::string>>& files) {
  if (!os::CreateFolder(path)) Fail("cannot create " + path);
  for (const auto& [name, text] : files) {
    const std::string file = os::JoinPath(path, name);
    std::filesystem::create_directories(std::string(os::FolderOf(file)));
    WriteFile(file, Text(text));
    os::SetFileTime(file, SeedTime);
  }
  if (!PackDirectory(path)) Fail("cannot pack " + path);
}

Bytes Image(const std::string& groupPath) {
  Bytes image;
  if (!BufferedFile::Load(groupPath, true, 0, image)) Fail("cannot decompress " + groupPath);
  return image;
}

Bytes Compressed(const std::string& scratch, const Bytes& image) {
  if (!BufferedFile::Save(scratch, image.data(), image.size(), true)) Fail("cannot compress");
  return ReadFile(scratch);
}

// The entry count of an image's (scrambled) header.
void SetEntryCount(Bytes& image, std::uint32_t count) {
  GroupHeaderBytes header;
  std::copy(image.begin(), image.begin() + GroupHeaderSize, header.begin());
  ScrambleGroupHeader(header);
  Q7GroupHeader decoded;
  if (!DecodeGroupHeader(header, decoded)) Fail("not a group header");
  decoded.Entries = count;
  header = EncodeGroupHeader(decoded);
  ScrambleGroupHeader(header);
  std::copy(header.begin(), header.end(), image.begin());
}

std::size_t RecordAt(std::size_t index) { return GroupHeaderSize + index * GroupRecordSize; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: group_fuzz_corpus FOLDER\n");
    return 2;
  }
  const std::string out = argv[1];
  if (!os::CreateFolder(out)) Fail("cannot create " + out);
  GroupLibrary().FixedTime = SeedTime;
  GroupLibrary().Maker = "Seed";
  TempFolder temp;
  const auto seed = [&](const std::string& name, const Bytes& bytes) { WriteFile(os::JoinPath(out, name), bytes); };

  // Groups as the library writes them.
  const std::string empty = temp / "Empty.q7g";
  MakeGroup(empty, {});
  const std::string texts = temp / "Texts.q7g";
  MakeGroup(texts, {{"Title.txt", Text("Seed title\n")}, {"Script.c", Text("func Initialize() { return(1); }\n")}});
  const std::string bitmap = temp / "Bitmap.q7g";
  MakeGroup(bitmap, {{"Graphics.bmp", SmallBitmap()}, {"Names.txt", Text("Ada\nBo\n")}});
  const std::string child = temp / "Parent.q7d";
  MakePackedFolder(child, {{"DefCore.txt", "[DefCore]\nid=SEED\n"}, {"Child.q7d/Names.txt", "Cy\n"},
                           {"Child.q7d/Title.bmp", "BM"}});
  const std::string nested = temp / "Outer.q7d";
  MakePackedFolder(nested, {{"Middle.q7d/Inner.q7d/Core.q7d/Desc.txt", "deep\n"}, {"Middle.q7d/Names.txt", "Di\n"}});
  for (const std::string* group : {&empty, &texts, &bitmap, &child, &nested})
    seed(std::string(os::FileNameOf(*group)) + ".file", ReadFile(*group));

  // Decompressed images: the fuzzer wraps them in a stream, so mutations land in the format.
  seed("Empty.image", Image(empty));
  seed("Texts.image", Image(texts));
  seed("Parent.image", Image(child));
  seed("Bitmap.image", Image(bitmap));

  // Hostile files: cut short, a foreign magic, a broken CRC.
  const Bytes textsFile = ReadFile(texts);
  seed("truncated.file", Bytes(textsFile.begin(), textsFile.begin() + static_cast<std::ptrdiff_t>(textsFile.size() / 2)));
  Bytes badMagic = ReadFile(child);
  badMagic[0] = 'P';
  badMagic[1] = 'K';
  seed("bad_magic.file", badMagic);
  Bytes badCrc = textsFile;
  badCrc[badCrc.size() - 8] ^= 0xFF;
  seed("bad_crc.file", badCrc);

  // Hostile tables, compressed properly: counts beyond the limit and at it, sizes that run past the
  // end, a name without its NUL, a text entry marked packed, a child longer than its mother.
  const std::string scratch = temp / "scratch";
  Bytes image = Image(empty);
  SetEntryCount(image, 0xFFFFFFFFu);
  seed("count_over_limit.file", Compressed(scratch, image));
  SetEntryCount(image, GroupEntryLimit);
  seed("count_at_limit.file", Compressed(scratch, image));

  image = Image(texts);
  Put32(image, RecordAt(0) + 268, 0xFFFFFFF0u);
  seed("size_past_end.file", Compressed(scratch, image));
  image = Image(texts);
  for (std::size_t i = 0; i < 260; ++i) image[RecordAt(1) + i] = 'n';
  Put32(image, RecordAt(0) + 264, 1);
  seed("unterminated_name_packed_text.file", Compressed(scratch, image));
  image = Image(child);
  for (std::size_t i = 0; i < 2; ++i)
    if (image[RecordAt(i) + 264] != 0) Put32(image, RecordAt(i) + 268, 0x7FFFFFFFu);
  seed("child_past_end.file", Compressed(scratch, image));

  // A bitmap whose header claims more pixels than the entry holds.
  image = Image(bitmap);
  const std::size_t bmpStart = RecordAt(2);  // the first entry's bytes
  if (image[bmpStart] != 'B' || image[bmpStart + 1] != 'M') Fail("the bitmap is not the first entry");
  Put32(image, bmpStart + 18, 300);
  Put32(image, bmpStart + 22, 200);
  seed("bitmap_short.file", Compressed(scratch, image));
  return 0;
}
