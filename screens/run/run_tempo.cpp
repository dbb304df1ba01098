/*
 * Looks up animation tempos by speed in kTempos, whose first row is the fallback.
 */
#include "screens/run/run_tempo.hpp"

namespace lumora::run_tempo {

double paceSpeed(Pace pace, double playerSpeed) {
  return pace == Pace::Slowest ? kTempos.front().speed : playerSpeed;
}

std::string sequenceFor(double speed) {
  // Relies on kTempos ascending: 25 passes 10 and 20, giving "20"; 5 passes none, giving "10".
  int chosen = kTempos.front().speed;
  for (const Tempo& t : kTempos) {
    if (speed >= t.speed) chosen = t.speed;
  }
  return std::to_string(chosen);
}

double bobMs(double speed) {
  for (const Tempo& t : kTempos) {
    if (speed == t.speed) return t.bobMs;
  }
  return kTempos.front().bobMs;
}

bool smokes(double speed) {
  return speed == kTempos.back().speed;
}

}  // namespace lumora::run_tempo
