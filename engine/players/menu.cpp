// menu.cpp -- the menu strip's state and its codes.
#include "engine/players/menu.h"

#include <algorithm>

#include "engine/players/control_codes.h"

// Assigning a fresh Q7Menu brings back every default from menu.h: inactive, no entries, Selection
// -1 and Identification -1.
void Q7Menu::Clear() { *this = Q7Menu(); }

void Q7Menu::Init(MenuSymbol symbol, int symbolColour, std::string caption, int identification) {
  // Init clears first, so a menu opened again loses the entries and selection of the one before.
  Clear();
  Active = true;
  Symbol = symbol;
  SymbolColour = symbolColour;
  Caption = std::move(caption);
  Identification = identification;
}

bool Q7Menu::Add(Q7MenuEntry entry) {
  if (!Active) return false;
  Entries.push_back(std::move(entry));
  // Each new entry puts the selection back on the first entry, so a menu with entries always has a
  // valid selection.
  Selection = 0;
  return true;
}

const Q7MenuEntry* Q7Menu::Selected() const {
  if (Selection < 0 || Selection >= static_cast<int>(Entries.size())) return nullptr;
  return &Entries[static_cast<std::size_t>(Selection)];
}

bool Q7Menu::Control(int code, std::string& chosen) {
  if (!Active) return false;
  // For an empty menu last is -1; the last >= 0 guards keep std::clamp from being given an upper
  // bound below its lower one. With three entries last is 2, and Right at 2 stays at 2.
  const int last = static_cast<int>(Entries.size()) - 1;
  switch (code) {
    case ComMenuLeft:
      if (last >= 0) Selection = std::clamp(Selection - 1, 0, last);
      break;
    case ComMenuRight:
      if (last >= 0) Selection = std::clamp(Selection + 1, 0, last);
      break;
    case ComMenuSelect:
      // With no valid selection, as in an empty menu, Select leaves the menu open and `chosen`
      // unchanged.
      if (const Q7MenuEntry* const entry = Selected()) {
        chosen = entry->Command;
        Close();
      }
      break;
    case ComMenuClose:
      Close();
      break;
    default:
      break;
  }
  // True for any code, even one with no case, so an open menu takes every code it is given.
  return true;
}

int PlayerMenuCode(int control) {
  switch (control) {
    case ComLeft:
    case ComThrow:
      return ComMenuLeft;
    case ComRight:
    case ComDig:
      return ComMenuRight;
    case ComUp:
      return ComMenuSelect;
    case ComDown:
      return ComMenuClose;
    default:
      return 0;
  }
}
