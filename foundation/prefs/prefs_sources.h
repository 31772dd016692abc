#pragma once
// What the stored preferences read of two later layers, as small interfaces those layers
// implement and register when their instance is made:
//
//   the save database: the number of unlocked gems (PlayerProps::IsTabBarViewEnable);
//   the remote configuration: the free hints a player holds before any was stored
//   (the default of PlayerProps::FindGemCount), 3 until the remote value arrives.
//
// Registration is by plain pointer; whoever registers clears it (null) before it goes.
namespace Velmo::Sparvo {

class IUnlockedGemCounter {
 public:
  virtual ~IUnlockedGemCounter() = default;
  // Rows of `unlocked_asset` whose `asset_type` is 1 (a gem). Database errors reach the caller.
  virtual int GetUnlockedGemCount() = 0;
};

class IHintStackConfig {
 public:
  virtual ~IHintStackConfig() = default;
  virtual int HintFreeStackCount() const = 0;
};

class PrefsSources {
 public:
  static constexpr int kDefaultHintFreeStackCount = 3;

  static void SetUnlockedGemCounter(IUnlockedGemCounter* counter) { unlockedGems_ = counter; }
  static IUnlockedGemCounter* UnlockedGemCounter() { return unlockedGems_; }

  static void SetHintStackConfig(const IHintStackConfig* config) { hintStack_ = config; }
  // The registered configuration's count; 3 when none is registered.
  static int HintFreeStackCount() { return hintStack_ ? hintStack_->HintFreeStackCount() : kDefaultHintFreeStackCount; }

 private:
  static inline IUnlockedGemCounter* unlockedGems_ = nullptr;
  static inline const IHintStackConfig* hintStack_ = nullptr;
};

}  // namespace Velmo::Sparvo
