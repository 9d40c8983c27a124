#pragma once
// The animated popup's authored fields, for the registrations of its subclasses: listed by each so that
// registration order across files does not matter.
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "game/ui/HeroPanel.h"

namespace game {

template <class Table>
void HeroPanelFields(Table& f) {
  f.Field("physicBackEnable", &HeroPanel::physicBackEnable);
  f.Field("backGround", &HeroPanel::backGround);
  f.Field("mainPanel", &HeroPanel::mainPanel);
  f.Field("particle", &HeroPanel::particle);
  f.Field("duration", &HeroPanel::duration);
}

}  // namespace game
