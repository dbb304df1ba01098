#pragma once

#include <array>
#include <string>

namespace lumora::run_tempo {

// How fast the animations go at one of the four speeds a runner can have.
struct Tempo {
  int speed;
  double runnerMs;  // the runner's twelve frames
  double roadMs;    // all frames of the road
  double bobMs;     // one leg of the face's bob
};

inline constexpr std::array<Tempo, 4> kTempos{{
    {10, 600, 2000, 550},
    {20, 500, 1800, 450},
    {30, 400, 1500, 350},
    {40, 300, 1200, 250},
}};

// Where an animation takes its tempo from: the player's speed of the moment (the run screen), or
// always the slowest pace, whatever the player's speed (a friend's run).
enum class Pace { PlayerSpeed, Slowest };
// The speed an animation of that pace runs at, given the player's.
double paceSpeed(Pace pace, double playerSpeed);

// The sequence a speed plays: the nearest known speed not above it, the slowest below them all.
std::string sequenceFor(double speed);
// One leg of the bob; a speed the table does not name bobs at the slowest pace.
double bobMs(double speed);
// Only top speed raises smoke.
bool smokes(double speed);

}  // namespace lumora::run_tempo
