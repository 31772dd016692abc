#pragma once
// The two sides of a validation popup: the popup's view reports its two buttons to an
// IUIValidationDelegate (its controller), and the controller answers the screen that opened it
// through IValidationAwaiter; the opener dismisses the popup and acts.
namespace Velmo::UI {

class UIViewController;

class IUIValidationDelegate {
 public:
  virtual ~IUIValidationDelegate() = default;
  virtual void Cancel() = 0;
  virtual void Validate() = 0;
};

class IValidationAwaiter {
 public:
  virtual ~IValidationAwaiter() = default;
  virtual void OnAnswer(UIViewController& answeringController, bool isValidated) = 0;
};

}  // namespace Velmo::UI
