// music_tunes.h -- the tunes of Music.q7g, each written note by note and returned as a Standard
// MIDI file.
#pragma once

#include <cstdint>
#include <vector>

// The frontend's menu tune, bright and marching (D major).
std::vector<std::uint8_t> TuneFrontend();
// The frontend's credits tune, warm and unhurried (B flat major).
std::vector<std::uint8_t> TuneCredits();
// A calm tune for digging and building (F major, 6/8).
std::vector<std::uint8_t> TuneDigging();
// An adventurous chip-style tune (E minor).
std::vector<std::uint8_t> TuneExpedition();
// A tense tune for sieges and storms (D minor).
std::vector<std::uint8_t> TuneStormfront();
