/*
 * Fills the table from class name to factory that turns the class named in a template's JSON into
 * a component. The string is matched exactly, so it has to equal the one written in the asset, and
 * a template naming a class with no entry is refused when it is read.
 */
#include "gems/puppets/puppet_classes.h"

#include "gems/puppets/booster_puppets.h"
#include "gems/puppets/pose_puppets.h"
#include "gems/puppets/presentation_puppets.h"
#include "gems/puppets/puppet_template.h"
#include "gems/puppets/vare_front_headband_stars_puppet.h"
#include "gems/puppets/wand_puppets.h"

namespace Velmo::Puppet {

void RegisterPuppetClasses() {
  // The lambda runs as the initializer of a local static, so the first call does the work and
  // later calls skip it; C++ makes concurrent first calls wait.
  static const bool registered = [] {
    PuppetClasses::Register<VareFrontHeadbandStarsPuppet>("VareFrontHeadbandStarsPuppet");
    PuppetClasses::Register<CatBoosterButtonPuppet>("CatBoosterButtonPuppet");
    PuppetClasses::Register<VureMedallion>("VureMedallion");
    PuppetClasses::Register<ZuzUzaduvuButtonPuppet>("ZuzUzaduvuButtonPuppet");
    PuppetClasses::Register<CatBoosterPuppet>("CatBoosterPuppet");
    PuppetClasses::Register<VureRegretPuppet>("VureRegretPuppet");
    PuppetClasses::Register<EnveloppePuppet>("EnveloppePuppet");
    PuppetClasses::Register<GiftPuppet>("GiftPuppet");
    PuppetClasses::Register<DedUdivoPuppet>("DedUdivoPuppet");
    PuppetClasses::Register<DedUdivoBoosterPuppet>("DedUdivoBoosterPuppet");
    PuppetClasses::Register<PuppetVureFrontWand>("PuppetVureFrontWand");
    return true;
  }();
  (void)registered;
}

}  // namespace Velmo::Puppet
