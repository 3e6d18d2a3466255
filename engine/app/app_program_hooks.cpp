// app_program_hooks.cpp -- the round's presentation in the engine program: the graphics system
// draws the viewports onto the display's back surface, which the windows show.
#include "engine/app/app_program_hooks.h"

#include "common/config/config.h"
#include "common/graphics/bitmap_file.h"
#include "common/graphics/surface_draw.h"
#include "common/group/group.h"
#include "common/log/log.h"
#include "common/qtui/message_box.h"
#include "engine/app/application.h"
#include "engine/app/console_main_window.h"
#include "engine/app/console_window.h"
#include "engine/app/fullscreen_window.h"
#include "engine/app/screen_view.h"
#include "engine/game/game.h"
#include "engine/presentation/screenshot.h"

namespace {

constexpr int TitleWidth = 225, TitleHeight = 150;

}  // namespace

AppProgramHooks::AppProgramHooks(Q7Application& application)
    : SoundProgramHooks(application.Sound, application.Music), Application(application) {}

bool AppProgramHooks::Fullscreen() const { return Application.Fullscreen != 0; }

void AppProgramHooks::ShowMessage(std::string_view text) {
  if (Application.Console()) ShowMessageBox(Application.Console()->Window(), text);
}

void AppProgramHooks::ShowLoaderScreen() {
  Q7Group graphics;
  if (graphics.Open(Config.AtExePath("Graphics.q7g"))) Application.Graphics.ShowLoaderScreen(graphics);
  DrawFrame();
}

bool AppProgramHooks::LoadGraphicsResources() { return Application.Resources.LoadGlobal(); }

bool AppProgramHooks::InitGraphicsSystem() {
  Q7GraphicsSystem& graphics = Application.Graphics;
  graphics.CloseAll();
  // Full screen, the message board keeps one line at the bottom of the screen.
  graphics.BoardHeight = Fullscreen() ? Application.Display.Font.Height() : 0;
  graphics.PlaySound = [this](std::string_view name) { SoundEffect(name, 100); };
  // Messages keep their height in the game font; the simulation has no font of its own.
  Game.Messages.MeasureHeight = [this](std::string_view text) { return Application.Display.Font.TextHeight(text); };
  return true;
}

// The game palette: the interface colours of the graphics, the round's material and sky colours.
void AppProgramHooks::PrepareForPlay() {
  Application.Display.BackSurface.Palette = Application.Resources.Palette;
  Game.Materials.ApplyColours(Application.Display.BackSurface.Palette);
  Game.Landscape.Sky.ApplyColours(Application.Display.BackSurface.Palette);
  Application.Graphics.RecalculateLayout(Game);
  Redraw();
}

void AppProgramHooks::ClearPresentation() {
  SoundProgramHooks::ClearPresentation();
  Application.Graphics.CloseAll();
  Application.Resources.Clear();
}

void AppProgramHooks::PlayersPlaced() {
  if (Fullscreen())
    Application.Graphics.PlayersPlaced(Game);
  else
    PrepareForPlay();
}

void AppProgramHooks::CreateViewport(int player) { Application.Graphics.CreateViewport(Game, player); }

void AppProgramHooks::CloseViewport(int player) {
  // A window stays until its user closes it, showing the landscape without the player; the full
  // screen gives the place to the others, or to the free view when none is left.
  if (!Fullscreen()) return;
  Application.Graphics.CloseViewport(Game, player);
  if (Application.Graphics.Viewports.empty() && Game.RoundLoaded()) Application.Graphics.CreateViewport(Game, -1);
}

void AppProgramHooks::UpdateConsole() {}

void AppProgramHooks::DrawFrame() {
  if (Game.RoundLoaded()) Application.Graphics.Execute(Game);
  if (Application.FullScreen() && Application.FullScreen()->Window()) Application.FullScreen()->Window()->update();
  if (Application.Console() && Application.Console()->Window()) Application.Console()->Window()->View()->update();
  if (Application.ScreenshotRequested) TakeScreenshot();
}

void AppProgramHooks::Redraw() { DrawFrame(); }

void AppProgramHooks::TakeScreenshot() {
  Application.ScreenshotRequested = false;
  const std::string path = SaveScreenshot(Application.Display.BackSurface, Config.AtExePath("Screenshots"));
  Log(path.empty() ? std::string("Screenshot could not be written") : "Screenshot " + path);
}

bool AppProgramHooks::WriteTitlePicture(Q7Group& group) {
  // Only a full screen shows the round as a player sees it.
  if (!Fullscreen()) return true;
  const Q7Surface8& screen = Application.Display.BackSurface;
  if (screen.Width <= 0 || screen.Height <= 0) return true;
  Q7Surface8 title;
  title.Width = TitleWidth;
  title.Height = TitleHeight;
  title.Pixels.assign(static_cast<std::size_t>(TitleWidth) * TitleHeight, 0);
  title.Palette = screen.Palette;
  SurfaceDraw().Blit(Q7Facet{&screen, 0, 0, screen.Width, screen.Height}, title, 0, 0, TitleWidth, TitleHeight, false);
  if (group.FindEntry("Title.bmp")) group.Delete("Title.bmp");
  return group.AddMemory("Title.bmp", EncodeBitmap8(title), true);
}
