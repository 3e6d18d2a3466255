// virtual_keys.h -- key events as virtual-key codes, two ways. For the keyboard sets the keys of
// the typing block are taken by their place on the keyboard, named as on the German layout the
// default sets were laid out for ("Y" is the key left of "X"), so the sets sit under the same
// fingers on every keyboard layout. Keys with a meaning (the answer to a question, later chat and
// names) follow what the key types on the user's layout instead. Keypad keys follow Num Lock.
#pragma once

#include <QKeyEvent>

namespace VirtualKey {
inline constexpr int Back = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Menu = 18;
inline constexpr int Pause = 19;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int Prior = 33;
inline constexpr int Next = 34;
inline constexpr int End = 35;
inline constexpr int Home = 36;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Snapshot = 44;  // the Print key
inline constexpr int Insert = 45;
inline constexpr int Delete = 46;
inline constexpr int Numpad0 = 96;
inline constexpr int F1 = 112;
inline constexpr int Scroll = 145;  // Scroll Lock
}  // namespace VirtualKey

// The virtual-key code of a key, 0 for keys that have none. `nativeScanCode` is the platform's
// key code (evdev code + 8), 0 when the platform gives none (then the key's meaning is used).
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeScanCode);
int VirtualKeyFromEvent(const QKeyEvent& event);
// The virtual-key code of what a key types on the user's layout: the typed letter or digit
// (upper case), else the key's meaning as VirtualKeyFromQt gives it without a scan code.
int TypedKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
int TypedKeyFromEvent(const QKeyEvent& event);
