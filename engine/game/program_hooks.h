// program_hooks.h -- what a round asks of the program around it: the window, the presentation
// (drawing, sound, music, the loader screen) and the clock of day. The simulation never reaches
// past this interface, so the headless runner plays the same rounds with the null host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class Q7Group;
class Q7SoundLoader;

class ProgramHooks {
 public:
  virtual ~ProgramHooks() = default;

  virtual bool Fullscreen() const { return false; }
  // Seconds since 1970: the seed of a local round.
  virtual std::int64_t TimeOfDay() const;

  // Round start, in the order the round calls them.
  virtual void ShowLoaderScreen() {}
  virtual void OpenStartupMessages() {}
  virtual bool LoadGraphicsResources() { return true; }
  virtual bool StartSound() { return true; }
  virtual bool StartMusic() { return true; }
  virtual Q7SoundLoader* DefinitionSounds() { return nullptr; }
  virtual bool InitGraphicsSystem() { return true; }
  virtual void PlayersPlaced() {}
  // A viewport for a player of this machine, and closing a player's viewports.
  virtual void CreateViewport(int /*player*/) {}
  virtual void CloseViewport(int /*player*/) {}
  virtual void PrepareForPlay() {}
  // The console shows a message box; elsewhere the text is logged.
  virtual void ShowMessage(std::string_view text);
  virtual void UpdateConsole() {}

  // Each frame.
  virtual void DrawFrame() {}
  virtual void ServeSoundAndMusic() {}
  // A sound effect of the round at a volume (0 … 100).
  virtual void SoundEffect(std::string_view, int) {}
  // The volume (0 … 100) of a looping sound of the round; 0 stops it.
  virtual void SoundLevel(std::string_view, int) {}
  // A piece of music by name; an empty name stops the music.
  virtual void PlayMusic(std::string_view /*name*/) {}
  // A looping sound at an object starts (`on`) or stops.
  virtual void ObjectSound(int /*object*/, std::string_view /*sound*/, bool /*on*/) {}
  virtual void Redraw() {}

  // The trace of a run (the headless runner prints it): each control item as it is executed,
  // each player control that reaches a player, each player joining (`joined`) or leaving.
  virtual void TraceControlItem(int /*frame*/, int /*type*/, std::size_t /*size*/) {}
  virtual void TracePlayerControl(int /*frame*/, int /*player*/, int /*control*/) {}
  virtual void TracePlayer(int /*frame*/, bool /*joined*/, int /*player*/, std::string_view /*name*/) {}
  // Each on-screen message as it is made (`shown`) and as it goes, with its target object (0 for
  // none) and its viewers (Q7TextMessage::Player); the host names the frame as for sounds.
  virtual void TraceMessage(bool /*shown*/, int /*target*/, int /*player*/, std::string_view /*text*/) {}

  // Saving: the picture of the running round (full screen only).
  virtual bool WriteTitlePicture(Q7Group&) { return true; }
  // Clearing: graphics system, graphics resources, music and sound.
  virtual void ClearPresentation() {}
};

// A host without window or sound (the headless runner, tests).
class NullProgramHooks : public ProgramHooks {
 public:
  explicit NullProgramHooks(std::int64_t timeOfDay = 0) : Time(timeOfDay) {}
  std::int64_t TimeOfDay() const override { return Time; }

 private:
  std::int64_t Time;
};
