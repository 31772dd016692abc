#pragma once
// Whether the device has a network at all, as the operating system reports it. On the desktop
// it is whatever the runner or a test sets (a local area network by default).
namespace Engine::Net {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

NetworkReachability InternetReachability();
void SetInternetReachability(NetworkReachability reachability);

}  // namespace Engine::Net
