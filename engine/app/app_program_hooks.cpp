// app_program_hooks.cpp -- the round's presentation in the engine program. The graphics system, sound
// and music fill these places as they arrive; until then the window shows the back surface.
#include "engine/app/app_program_hooks.h"

#include "common/qtui/message_box.h"
#include "engine/app/application.h"
#include "engine/app/console_main_window.h"
#include "engine/app/console_window.h"
#include "engine/app/fullscreen_window.h"
#include "engine/app/screen_view.h"
#include "engine/game/game.h"

bool AppProgramHooks::Fullscreen() const { return Application.Fullscreen != 0; }

void AppProgramHooks::ShowMessage(std::string_view text) {
  if (Application.Console()) ShowMessageBox(Application.Console()->Window(), text);
}

bool AppProgramHooks::LoadGraphicsResources() { return Application.Resources.LoadGlobal(); }

// The game palette: the interface colours of the graphics, the round's material and sky colours.
void AppProgramHooks::PrepareForPlay() {
  Application.Display.BackSurface.Palette = Application.Resources.Palette;
  Game.Materials.ApplyColours(Application.Display.BackSurface.Palette);
  Game.Landscape.Sky.ApplyColours(Application.Display.BackSurface.Palette);
  Redraw();
}

void AppProgramHooks::ClearPresentation() { Application.Resources.Clear(); }

void AppProgramHooks::PlayersPlaced() {
  if (!Fullscreen()) PrepareForPlay();
}

void AppProgramHooks::UpdateConsole() {}

void AppProgramHooks::DrawFrame() {
  if (Application.FullScreen() && Application.FullScreen()->Window()) Application.FullScreen()->Window()->update();
  if (Application.Console() && Application.Console()->Window()) Application.Console()->Window()->View()->update();
}

void AppProgramHooks::Redraw() { DrawFrame(); }
