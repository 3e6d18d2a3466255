// app_program_hooks.h -- the engine program's side of a round: its windows, display and sound.
#pragma once

#include "engine/game/program_hooks.h"

class Q7Application;

class AppProgramHooks final : public ProgramHooks {
 public:
  explicit AppProgramHooks(Q7Application& application) : Application(application) {}

  bool Fullscreen() const override;
  bool LoadGraphicsResources() override;
  void PrepareForPlay() override;
  void ClearPresentation() override;
  void ShowMessage(std::string_view text) override;
  void PlayersPlaced() override;
  void UpdateConsole() override;
  void DrawFrame() override;
  void Redraw() override;

 private:
  Q7Application& Application;
};
