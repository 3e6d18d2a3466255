// app_program_hooks.h -- the engine program's side of a round: its windows, display and sound.
#pragma once

#include "engine/presentation/sound_hooks.h"

class Q7Application;

// Adds windows, display, screenshots and the title picture to the sound hooks it inherits.
class AppProgramHooks final : public SoundProgramHooks {
 public:
  explicit AppProgramHooks(Q7Application& application);

  bool Fullscreen() const override;
  void ShowLoaderScreen() override;
  bool LoadGraphicsResources() override;
  bool InitGraphicsSystem() override;
  void PrepareForPlay() override;
  void ClearPresentation() override;
  void ShowMessage(std::string_view text) override;
  void PlayersPlaced() override;
  void CreateViewport(int player) override;
  // Only full screen closes it; a windowed view stays.
  void CloseViewport(int player) override;
  void UpdateConsole() override;
  void DrawFrame() override;
  void Redraw() override;
  // Full screen only: stores a 225x150 copy of the back surface's corner as Title.bmp, replacing
  // any old one.
  bool WriteTitlePicture(Q7Group& group) override;

 private:
  // Runs after a frame is drawn and clears the request first.
  void TakeScreenshot();

  Q7Application& Application;
};
