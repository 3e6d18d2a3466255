// config.h -- the configuration record both programs share: every user setting, loaded from and
// saved to the settings file under the user's configuration folder, plus the paths derived after
// loading.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::size_t ConfigStringSize = 1025;  // 1024 characters and the terminator
inline constexpr int KeyboardSetCount = 4;
inline constexpr int KeysPerSet = 12;
inline constexpr int GamepadButtonCount = 12;

using ConfigString = char[ConfigStringSize];

struct Q7ConfigGeneral {
  ConfigString Language;
  int DebugMode;
  ConfigString RXFontName;
  int RXFontSize;
  ConfigString FEFontName;
  int FEFontSize;
  ConfigString TempPath;
  ConfigString LogPath;
  ConfigString PlayerPath;
  ConfigString RoundPath;
  ConfigString SaveGameFolder;
  ConfigString SaveScenarioFolder;
};

struct Q7ConfigDeveloper {
  int Active;
  int SendDefReload;
  int AutoEditScan;
};

struct Q7ConfigGraphics {
  int Resolution;
  int SplitscreenDividers;
  int ShowPlayerInfoAlways;
  int ShowCommands;
  int ShowPortraits;
  int ShowStartupMessages;
  int ColorAnimation;
  int SmokeLevel;
  int DDrawAccel;
  int VerboseObjectLoading;
};

struct Q7ConfigSound {
  int RXSound;
  int RXSoundLoops;
  int RXMusic;
  int FEMusic;
  int FESamples;
};

struct Q7ConfigNetwork {
  int Active;
  ConfigString LocalName;
  ConfigString LocalAddress;
  ConfigString HostList;
  int ControlRate;
  ConfigString WorkPath;
  int Lobby;
  int NoRuntimeJoin;
  ConfigString Comment;
  int MasterServerSignUp;
  ConfigString MasterServerAddress;
  ConfigString MasterServerPath;
  int MasterKeepPeriod;
  int MasterReferencePeriod;
};

struct Q7ConfigExplorer {
  int Mode;
  int Run;
  int EditorUseShell;
  ConfigString Participants;
  ConfigString Definitions;
  ConfigString EditorBitmap;
  ConfigString EditorMusic;
  ConfigString EditorRichText;
  ConfigString EditorScript;
  ConfigString EditorText;
  ConfigString EditorSound;
  ConfigString EditorZip;
  // Files the frontend must read again, ';'-separated. It grows with every save of the engine and
  // has no length limit, so nothing the frontend must see is lost.
  std::string Reload;
};

struct Q7ConfigControls {
  // Gamepad: the button number (1 … 10, -1 none) each of the twelve keys listens to, then the axis
  // calibration.
  int Button[GamepadButtonCount];
  int MaxX;
  int MinX;
  int MaxY;
  int MinY;
  // Keyboard sets as Windows virtual-key codes; the fourth set is fixed.
  int Keyboard[KeyboardSetCount][KeysPerSet];
};

class Q7Config {
 public:
  Q7ConfigGeneral General;
  Q7ConfigDeveloper Developer;
  Q7ConfigGraphics Graphics;
  Q7ConfigSound Sound;
  Q7ConfigNetwork Network;
  Q7ConfigExplorer Explorer;
  Q7ConfigControls Controls;

  // Derived after loading, never stored.
  ConfigString ExePath;
  int ResX;
  int ResY;

  Q7Config();

  // Reads every setting (missing or mistyped values give their defaults), then derives the paths
  // and sets the current folder to the program's folder. Never fails once the table is valid.
  bool Load();
  // Writes every setting. Values that cannot be written are skipped and the rest still written;
  // false then (or when the file could not be written at all).
  bool Save();
  // Defaults without touching the file: everything, or only the named section.
  void ResetSection(const char* section = nullptr);

  std::string AtExePath(std::string_view name) const;
  std::string AtTempPath(std::string_view name) const;
  std::string AtLogPath(std::string_view name) const;
  std::string AtNetworkPath(std::string_view name) const;
  // The path without a leading `ExePath` (definition paths are stored relative to the program).
  std::string TruncateExePath(std::string_view path) const;

  // Appends a name to a ';'-separated list unless it is already there (names without case).
  static void AddToList(std::string& list, std::string_view name);

 private:
  void DeriveFields();
};

// The configuration of this process.
extern Q7Config Config;

// Copies text into a configuration string, cutting it to fit.
void SetConfigString(char (&field)[ConfigStringSize], std::string_view text);
