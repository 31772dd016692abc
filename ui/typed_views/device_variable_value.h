#pragma once
// Values that differ between phones and tablets, as parameter assets hold them.
#include <utility>

#include "foundation/device/device_utility.h"

namespace Velmo::UI::UIUtils {

template <class T>
class DeviceVariableValue {
 public:
  DeviceVariableValue() = default;
  DeviceVariableValue(T phone, T tablet) : _phone(std::move(phone)), _tablet(std::move(tablet)) {}
  virtual ~DeviceVariableValue() = default;

  // The tablet value on any device that is not a phone.
  virtual T Value() const {
    return Velmo::Utility::DeviceUtility::DeviceType() != Velmo::Utility::DeviceUtility::Device::PHONE ? _tablet
                                                                                                       : _phone;
  }

  T _phone{};
  T _tablet{};
};

template <class T>
class OptionalDeviceVariableValue : public DeviceVariableValue<T> {
 public:
  OptionalDeviceVariableValue() = default;
  OptionalDeviceVariableValue(T defaultValue, T phone, T tablet, bool useDeviceType)
      : DeviceVariableValue<T>(std::move(phone), std::move(tablet)),
        _default(std::move(defaultValue)),
        _useDeviceType(useDeviceType) {}

  // The default unless the value depends on the device.
  T Value() const override { return _useDeviceType ? DeviceVariableValue<T>::Value() : _default; }

  T _default{};
  bool _useDeviceType = false;
};

}  // namespace Velmo::UI::UIUtils
