#include "engine/core/object.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<long long> nextInstanceId{1};
}

Object::Object() : life_(std::allocate_shared<ObjectLife>(PooledAllocator<ObjectLife>())), instanceId_(nextInstanceId++) {
  life_->object = this;
}

Object::~Object() { life_->object = nullptr; }

}  // namespace Engine
