// menu.h -- Q7Menu, a strip of choices a viewport shows at its bottom: a symbol with a caption, and
// entries steered with four codes (left, right, select, close). Menus belong to this machine: they
// are neither saved nor part of the round's state; what their entries do to the round goes through
// the control queue.
#pragma once

#include <string>
#include <vector>

// What an entry or a menu shows in its square.
enum class MenuSymbol { None, NewPlayer, Hostility, Player, Flag };

struct Q7MenuEntry {
  std::string Caption;
  std::string Command;
  MenuSymbol Symbol = MenuSymbol::None;
  int Colour = 0;  // the player colour of a Player or Flag symbol
};

class Q7Menu {
 public:
  bool Active = false;
  int Identification = -1;  // the player whose commands the menu issues
  MenuSymbol Symbol = MenuSymbol::None;
  int SymbolColour = 0;
  std::string Caption;
  std::vector<Q7MenuEntry> Entries;
  int Selection = -1;

  void Clear();
  void Init(MenuSymbol symbol, int symbolColour, std::string caption, int identification);
  // False when the menu is not open.
  bool Add(Q7MenuEntry entry);
  void Close() { Active = false; }
  const Q7MenuEntry* Selected() const;
  // A menu code (50 left, 51 right, 52 select, 53 close): every code is used while the menu is open.
  // Choosing closes the menu and gives the chosen entry's command in `chosen`.
  bool Control(int code, std::string& chosen);
};

// The menu code of a player control while the player's menu is open: Left and Throw move left,
// Right and Dig right, Up chooses, Down closes; other controls do nothing (0).
int PlayerMenuCode(int control);
