#pragma once
// The game's account backend, plugged into VelmoConnect's slots by the executable (the account
// module only reaches a backend through them): the account server client at the build
// configuration's AccountHost for the proxy and the e-mail sign-in, and the Facebook and Google
// sign-in stand-ins over it. It comes in once the whole start-up has run (the stores and
// VelmoNetwork are up), before the hooks act, and checks a stored session with the server then.
// The objects belong to a scene object, and the slots are emptied when it goes.

namespace Velmo::Sparvo {

void StartAccountBackend();

}  // namespace Velmo::Sparvo
