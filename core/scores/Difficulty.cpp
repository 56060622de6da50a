// SPDX-License-Identifier: MIT
// The Difficulty menu: which speed the next game starts at and which table it enters.
#include "scores/Difficulty.h"

#include <utility>

namespace stackle {
namespace {

void Choose(GameState& g, const Seam& s, const char* difficulty) {
  g.Difficulty = difficulty;
  for (auto [item, name] :
       {std::pair{MenuItem::Easy, "Easy"}, std::pair{MenuItem::Medium, "Medium"}, std::pair{MenuItem::Hard, "Hard"}}) {
    s.Menu.SetChecked(item, g.Difficulty == name);
  }
}

}  // namespace

void EasyClick(GameState& g, const Seam& s) { Choose(g, s, "Easy"); }
void MediumClick(GameState& g, const Seam& s) { Choose(g, s, "Medium"); }
void HardClick(GameState& g, const Seam& s) { Choose(g, s, "Hard"); }

}  // namespace stackle
