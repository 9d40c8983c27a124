#pragma once
// Plays the game through its menus as a player's finger would, from a small text script; crash and soak
// tests drive the real flow with it. One command per line ('#' starts a comment):
//
//   home             wait until the home panel is in front
//   play             tap play on the home and wait for the frontier level to run
//   act pin0 rope1   do these to the running level, each settled before the next (the level solver's
//                    names: pins, ropes, sliders and fans by hierarchy order)
//   result           wait for the result screen; close the interstitial over it
//   next             tap next on the result screen and wait for the next level (closing an interstitial)
//   retry            tap try again on the result screen and wait for the level
//   gohome           tap home on the result screen and wait for the home
//   gift             open the gift box of the result screen with its video, then close it
//   nogift           close the gift box of the result screen without opening it
//   shop             open the coin shop from the home, take the video offer, and go back home
//   wait S           let S seconds pass (unscaled: a paused game waits as well)
//   quit             quit the game as the player closing it would
//
// A step that does not come about in time is logged with "[Autoplay]" and ends the script; the game
// goes on. Each finished step is announced on the save reporter's pipe when there is one.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class Autoplay : public engine::Component {
 public:
  struct Step {
    std::string command;
    std::vector<std::string> args;
  };
  // False with the line at fault for a script it does not know.
  static bool Parse(const std::string& text, std::vector<Step>& out, std::string* error);
  // A kept-alive object playing the script.
  static Autoplay* Create(std::vector<Step> steps);
  // PT_AUTOPLAY names a script file: plays it (logged when unreadable).
  static void FromEnvironment();

  // Called after each finished step (index from 0).
  std::function<void(size_t index, const Step& step)> onStep;
  bool Done() const { return done_; }
  bool Failed() const { return failed_; }
  size_t StepsDone() const { return stepsDone_; }

  void Start() override;

 private:
  engine::Routine Run();
  std::vector<Step> steps_;
  bool done_ = false, failed_ = false;
  size_t stepsDone_ = 0;
};

}  // namespace game
