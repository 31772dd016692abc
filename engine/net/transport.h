#pragma once
// The HTTP transport behind Engine::Net::WebRequest. The running application has one: libcurl
// on a worker thread unless a test installs another (Engine::Net::FakeTransport).
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/net/http_types.h"

namespace Engine::Net {

using RequestId = std::uint64_t;

class Transport {
 public:
  using Completion = std::function<void(TransportResult)>;
  virtual ~Transport() = default;
  // Starts a request. The transport calls `complete` once, on the main thread, from the
  // dispatcher (never inside Start), unless the request is cancelled first.
  virtual void Start(RequestId id, const RequestSpec& spec, Completion complete) = 0;
  // Drops a request: its completion is never called.
  virtual void Cancel(RequestId id) = 0;
};

// The running application's transport (made on first use).
Transport& CurrentTransport();
// Replaces the running application's transport; requests in flight on the old one are
// dropped with it. Returns the new transport.
Transport& InstallTransport(std::unique_ptr<Transport> transport);

}  // namespace Engine::Net
