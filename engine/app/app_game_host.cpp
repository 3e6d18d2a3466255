// app_game_host.cpp -- the round's presentation in the engine program. The graphics system, sound
// and music fill these places as they arrive; until then the window shows the back surface.
#include "engine/app/app_game_host.h"

#include "common/qtui/message_box.h"
#include "engine/app/application.h"
#include "engine/app/console_main_window.h"
#include "engine/app/console_window.h"
#include "engine/app/fullscreen_window.h"
#include "engine/app/screen_view.h"

bool AppGameHost::Fullscreen() const { return Application.Fullscreen != 0; }

void AppGameHost::ShowMessage(std::string_view text) {
  if (Application.Console()) ShowMessageBox(Application.Console()->Window(), text);
}

void AppGameHost::PlayersPlaced() {}

void AppGameHost::UpdateConsole() {}

void AppGameHost::DrawFrame() {
  if (Application.FullScreen() && Application.FullScreen()->Window()) Application.FullScreen()->Window()->update();
}

void AppGameHost::Redraw() { DrawFrame(); }
