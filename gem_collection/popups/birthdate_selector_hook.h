#pragma once
// The account module's profile opens the birth-date gem picker through
// VelmoConnect::PresentBirthdateSelectorDelegate; the start-up installs it here.
namespace Velmo::Sparvo::BirthdateSelectorHook {

void Install();

}  // namespace Velmo::Sparvo::BirthdateSelectorHook
