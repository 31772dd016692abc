#pragma once
// Typed views: views configured by a parameter asset (P, a ParamView), optionally runtime
// parameters (D, a DynamicParams) and an events handler (I, derived from IViewTEvents) that
// they call back when the user acts. ViewTFactory makes one from its template and injects the
// three before its Init, so a component reads its parameters in Init and SetLayout.
//
// The typed getters cast on every read: null stays null, an object of another type is an
// InvalidCastError. The events handler is not owned: it is the view's owner (a controller or a
// parent view), which outlives it. Two views of one type made without runtime parameters share
// that type's DefaultDynamicParams object.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/templates.h"
#include "engine/core/type_name.h"
#include "ui/controllers/ui_view.h"
#include "ui/layout/layout_errors.h"
#include "ui/typed_views/param_view.h"

namespace Velmo::UI {

// Marker base of every view's events interface.
class IViewTEvents {
 public:
  virtual ~IViewTEvents() = default;
};

// The untyped side of a typed view (what the factory and the framework see).
class IViewTBase {
 public:
  virtual ~IViewTBase() = default;
  virtual ParamView* BaseParams() const = 0;
  virtual IViewTEvents* BaseEventsHandler() const = 0;
  virtual void InitParameters(std::shared_ptr<ParamView> paramView, IViewTEvents* eventsHandler) = 0;
};

class IViewTDynBase : public virtual IViewTBase {
 public:
  virtual Velmo::UI::DynamicParams* BaseDynamicParams() const = 0;
  using IViewTBase::InitParameters;
  virtual void InitParameters(std::shared_ptr<ParamView> paramView, std::shared_ptr<Velmo::UI::DynamicParams> dynamicParams,
                              IViewTEvents* eventsHandler) = 0;
};

namespace ViewTDetail {
// The object as a T; null stays null, another type is an InvalidCastError.
template <class T, class Base>
T* Cast(Base* object) {
  if (!object) return nullptr;
  if (T* typed = dynamic_cast<T*>(object)) return typed;
  throw InvalidCastError("Unable to cast object of type '" + Engine::SimpleTypeName(typeid(*object)) + "' to type '" +
                         Engine::SimpleTypeName<T>() + "'.");
}
}  // namespace ViewTDetail

// The parameter holders shared by the typed views and the typed collection views.
template <class P, class I>
class ViewTParams : public virtual IViewTBase {
 public:
  ParamView* BaseParams() const override { return _params.get(); }
  IViewTEvents* BaseEventsHandler() const override { return _eventsHandler; }
  P* Params() const { return ViewTDetail::Cast<P>(_params.get()); }
  I* EventsHandler() const { return ViewTDetail::Cast<I>(_eventsHandler); }
  void InitParameters(std::shared_ptr<ParamView> paramView, IViewTEvents* eventsHandler) override {
    _params = std::move(paramView);
    _eventsHandler = eventsHandler;
  }
  const std::shared_ptr<ParamView>& ParamsAsset() const { return _params; }

 protected:
  std::shared_ptr<ParamView> _params;
  IViewTEvents* _eventsHandler = nullptr;
};

template <class P, class D, class I>
class ViewTDynParams : public ViewTParams<P, I>, public IViewTDynBase {
 public:
  using ViewTParams<P, I>::InitParameters;
  Velmo::UI::DynamicParams* BaseDynamicParams() const override { return _dynamicParams.get(); }
  ParamView* BaseParams() const override { return ViewTParams<P, I>::BaseParams(); }
  IViewTEvents* BaseEventsHandler() const override { return ViewTParams<P, I>::BaseEventsHandler(); }
  D* DynamicParams() const { return ViewTDetail::Cast<D>(_dynamicParams.get()); }
  void InitParameters(std::shared_ptr<ParamView> paramView, IViewTEvents* eventsHandler) override {
    ViewTParams<P, I>::InitParameters(std::move(paramView), eventsHandler);
  }

 protected:
  std::shared_ptr<Velmo::UI::DynamicParams> _dynamicParams;
};

class ViewTFactory {
 public:
  using Setup = std::function<void(UIView& instance)>;

  // Instantiates the template at the scene root, injects the parameters (SetupSubInstance),
  // lets `setupSubInstance` inject those of the template's sub-views, then runs Init. The
  // caller parents the view and lays it out. InvalidCastError when the template's root has no
  // TView.
  template <class TView>
  static TView& CreateInstance(const std::string& templateName, std::shared_ptr<ParamView> paramView,
                               IViewTEvents* eventsHandler, std::shared_ptr<DynamicParams> dynamicParams,
                               const Setup& setupSubInstance) {
    Engine::GameObject& root = Engine::Templates::Instantiate(templateName);
    TView* instance = root.GetComponent<TView>();
    if (!instance) {
      Engine::DestroyImmediate(&root);
      throw InvalidCastError("The template '" + templateName + "' is no " + Engine::SimpleTypeName<TView>());
    }
    SetupSubInstance(*instance, std::move(paramView), eventsHandler, std::move(dynamicParams));
    if (setupSubInstance) setupSubInstance(*instance);
    instance->Init();
    return *instance;
  }

  // Injects the parameters; never runs Init. The runtime parameters are dropped for a view
  // without them; a view that takes no parameters is an InvalidCastError.
  template <class TView>
  static void SetupSubInstance(TView& instance, std::shared_ptr<ParamView> paramView, IViewTEvents* eventsHandler,
                               std::shared_ptr<DynamicParams> dynamicParams) {
    if (auto* dyn = dynamic_cast<IViewTDynBase*>(&instance)) {
      dyn->InitParameters(std::move(paramView), std::move(dynamicParams), eventsHandler);
    } else if (auto* base = dynamic_cast<IViewTBase*>(&instance)) {
      base->InitParameters(std::move(paramView), eventsHandler);
    } else {
      throw InvalidCastError("The view " + Engine::SimpleTypeName(typeid(instance)) + " takes no parameters");
    }
  }
};

// A view with a parameter asset and an events handler.
template <class P, class I>
class ViewT : public UIView, public ViewTParams<P, I> {
 public:
  template <class TView>
  static TView& CreateInstance(const std::string& templateName, std::shared_ptr<ParamView> parameters,
                               IViewTEvents* eventsHandler, const ViewTFactory::Setup& setupSubInstance = nullptr) {
    return ViewTFactory::CreateInstance<TView>(templateName, std::move(parameters), eventsHandler, nullptr,
                                               setupSubInstance);
  }
  template <class TView>
  static void SetupSubInstance(TView& instance, std::shared_ptr<ParamView> parameters, IViewTEvents* eventsHandler) {
    ViewTFactory::SetupSubInstance(instance, std::move(parameters), eventsHandler, nullptr);
  }
};

// A view with a parameter asset, runtime parameters and an events handler.
template <class P, class D, class I>
class ViewTDyn : public UIView, public ViewTDynParams<P, D, I> {
 public:
  // Made with D's default constructor the first time this combination asks for it.
  static const std::shared_ptr<D>& DefaultDynamicParams() {
    static const std::shared_ptr<D> defaults = std::make_shared<D>();
    return defaults;
  }

  using ViewTDynParams<P, D, I>::InitParameters;
  void InitParameters(std::shared_ptr<ParamView> paramView, std::shared_ptr<Velmo::UI::DynamicParams> dynamicParams,
                      IViewTEvents* eventsHandler) override {
    this->_dynamicParams = dynamicParams ? std::move(dynamicParams) : DefaultDynamicParams();
    static_cast<IViewTBase&>(*this).InitParameters(std::move(paramView), eventsHandler);
  }

  template <class TView>
  static TView& CreateInstance(const std::string& templateName, std::shared_ptr<ParamView> parameters,
                               std::shared_ptr<D> dynamicParameters, IViewTEvents* eventsHandler,
                               const ViewTFactory::Setup& setupSubInstance = nullptr) {
    return ViewTFactory::CreateInstance<TView>(templateName, std::move(parameters), eventsHandler,
                                               std::move(dynamicParameters), setupSubInstance);
  }
  template <class TView>
  static void SetupSubInstance(TView& instance, std::shared_ptr<ParamView> parameters,
                               std::shared_ptr<D> dynamicParameters, IViewTEvents* eventsHandler) {
    ViewTFactory::SetupSubInstance(instance, std::move(parameters), eventsHandler, std::move(dynamicParameters));
  }
};

}  // namespace Velmo::UI
