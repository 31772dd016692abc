#include "gems/puppets/puppet_classes.h"

#include "gems/puppets/puppet_template.h"
#include "gems/puppets/vare_front_headband_stars_puppet.h"

namespace Velmo::Puppet {

void RegisterPuppetClasses() {
  static const bool registered = [] {
    PuppetClasses::Register<VareFrontHeadbandStarsPuppet>("VareFrontHeadbandStarsPuppet");
    return true;
  }();
  (void)registered;
}

}  // namespace Velmo::Puppet
