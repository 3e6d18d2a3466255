// virtual_keys.cpp -- Qt key events to virtual-key codes.
#include "common/qtui/virtual_keys.h"

#include <array>

namespace {

// Virtual-key codes of the typing block by evdev key code (0 = not positional), as the keys are
// named on the German layout.
constexpr std::array<int, 87> ByPosition = [] {
  // Indexed by evdev code, so index 16 (the first letter key of the top row) holds 'Q' and index
  // 44 holds 'Y'; indexes left unset stay 0 and send the key on to the meaning-based lookup.
  std::array<int, 87> table{};
  const int digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'};
  for (int i = 0; i < 10; ++i) table[2 + i] = digits[i];
  table[12] = 219;  // ß
  table[13] = 221;  // ´
  const char top[] = "QWERTZUIOP";
  for (int i = 0; i < 10; ++i) table[16 + i] = top[i];
  table[26] = 186;  // Ü
  table[27] = 187;  // +
  const char middle[] = "ASDFGHJKL";
  for (int i = 0; i < 9; ++i) table[30 + i] = middle[i];
  table[39] = 192;  // Ö
  table[40] = 222;  // Ä
  table[41] = 220;  // ^
  table[43] = 191;  // #
  const char bottom[] = "YXCVBNM";
  for (int i = 0; i < 7; ++i) table[44 + i] = bottom[i];
  table[51] = 188;  // ,
  table[52] = 190;  // .
  table[53] = 189;  // -
  table[86] = 226;  // <
  return table;
}();

// The platform key code is the evdev code plus 8: a native code of 24 looks up index 16 and gives
// 'Q'.
constexpr int EvdevOffset = 8;

int KeypadKey(int qtKey) {
  // Keypad digits count up from Numpad0, so Key_7 with the keypad flag gives 96 + 7 = 103.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return VirtualKey::Numpad0 + (qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    case Qt::Key_Enter: return VirtualKey::Return;
    default: return 0;  // navigation keys of the keypad (Num Lock off) fall through to the general table
  }
}

int FunctionalKey(int qtKey) {
  // F1 to F24 map to 112 to 135; letters and digits map to their upper-case ASCII codes.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VirtualKey::F1 + (qtKey - Qt::Key_F1);
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Backspace: return VirtualKey::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VirtualKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VirtualKey::Return;
    case Qt::Key_Shift: return VirtualKey::Shift;
    case Qt::Key_Control: return VirtualKey::Control;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VirtualKey::Menu;
    case Qt::Key_Pause: return VirtualKey::Pause;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return VirtualKey::Escape;
    case Qt::Key_Space: return VirtualKey::Space;
    case Qt::Key_PageUp: return VirtualKey::Prior;
    case Qt::Key_PageDown: return VirtualKey::Next;
    case Qt::Key_End: return VirtualKey::End;
    case Qt::Key_Home: return VirtualKey::Home;
    case Qt::Key_Left: return VirtualKey::Left;
    case Qt::Key_Up: return VirtualKey::Up;
    case Qt::Key_Right: return VirtualKey::Right;
    case Qt::Key_Down: return VirtualKey::Down;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return VirtualKey::Insert;
    case Qt::Key_Delete: return VirtualKey::Delete;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    // Without a scan code, the printable keys of the German layout by their meaning.
    case Qt::Key_ssharp: return 219;
    case Qt::Key_acute: return 221;
    case Qt::Key_Udiaeresis: return 186;
    case Qt::Key_Plus: return 187;
    case Qt::Key_Odiaeresis: return 192;
    case Qt::Key_Adiaeresis: return 222;
    case Qt::Key_AsciiCircum: return 220;
    case Qt::Key_NumberSign: return 191;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Period: return 190;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Less:
    case Qt::Key_Greater: return 226;
    default: return 0;
  }
}

}  // namespace

int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode) {
  // The keypad flag is tested first, so keypad keys follow Num Lock through their Qt meaning; a 0
  // from KeypadKey, as for navigation keys, falls to FunctionalKey. Without the flag, a native
  // code below 8 or past the table skips the positional lookup, which is how a scan code of 0
  // means "by meaning".
  if (modifiers & Qt::KeypadModifier) {
    if (const int key = KeypadKey(qtKey)) return key;
  } else if (nativeScanCode >= EvdevOffset && nativeScanCode - EvdevOffset < ByPosition.size()) {
    // A table entry of 0 marks a key with no fixed place, which is then also looked up by its
    // meaning.
    if (const int key = ByPosition[nativeScanCode - EvdevOffset]) return key;
  }
  return FunctionalKey(qtKey);
}

int VirtualKeyFromEvent(const QKeyEvent& event) {
  // The event's native scan code drives the positional lookup in VirtualKeyFromQt.
  return VirtualKeyFromQt(event.key(), event.modifiers(), event.nativeScanCode());
}

int TypedKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  // Only a single typed character counts. It is upper-cased so 'a' and 'A' both give 65, while
  // anything outside A–Z and 0–9, such as 'ü', falls back to the key's meaning.
  if (text.size() == 1) {
    const char16_t typed = text.front().toUpper().unicode();
    if ((typed >= u'A' && typed <= u'Z') || (typed >= u'0' && typed <= u'9')) return static_cast<int>(typed);
  }
  // Passing scan code 0 skips the positional table, so the key is judged by its Qt meaning alone.
  return VirtualKeyFromQt(qtKey, modifiers, 0);
}

int TypedKeyFromEvent(const QKeyEvent& event) { return TypedKeyFromQt(event.key(), event.modifiers(), event.text()); }
