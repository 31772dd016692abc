/*
 * Joins the collection view to the typed-view parameter contract, once for a parameter asset alone
 * and once for an asset with runtime parameters. The static helpers forward to ViewTFactory, which
 * creates a view or sets up an existing one. The dynamic variant also overrides the three-argument
 * InitParameters, so that injection stores the runtime parameters and then continues along the
 * two-argument path.
 */
#pragma once
// Typed collection views: the typed-view contract (a parameter asset, optionally runtime
// parameters, an events handler, injected before Init) on top of the collection view. Unlike
// ViewTDyn, CollectionViewTDyn keeps missing runtime parameters as null.
#include <memory>
#include <string>

#include "ui/collection/ui_collection_view.h"
#include "ui/typed_views/view_t.h"

namespace Velmo::UI {

template <class P, class I>
class CollectionViewT : public UICollectionView, public ViewTParams<P, I> {
 public:
  template <class TView>
  static TView& CreateInstance(const std::string& templateName, std::shared_ptr<ParamView> parameters,
                               IViewTEvents* eventsHandler) {
    // The first null fills the slot where CollectionViewTDyn passes its runtime parameters.
    return ViewTFactory::CreateInstance<TView>(templateName, std::move(parameters), eventsHandler, nullptr, nullptr);
  }
  template <class TView>
  static void SetupSubInstance(TView& instance, std::shared_ptr<ParamView> parameters, IViewTEvents* eventsHandler) {
    ViewTFactory::SetupSubInstance(instance, std::move(parameters), eventsHandler, nullptr);
  }
};

template <class P, class D, class I>
class CollectionViewTDyn : public UICollectionView, public ViewTDynParams<P, D, I> {
 public:
  using ViewTDynParams<P, D, I>::InitParameters;
  void InitParameters(std::shared_ptr<ParamView> paramView, std::shared_ptr<Velmo::UI::DynamicParams> dynamicParams,
                      IViewTEvents* eventsHandler) override {
    // Stored before the call below, so code run by that call already finds the new runtime
    // parameters, or null when none were given.
    this->_dynamicParams = std::move(dynamicParams);
    // Going through IViewTBase picks the two-argument overload from that interface, whatever
    // overloads this class declares or hides.
    static_cast<IViewTBase&>(*this).InitParameters(std::move(paramView), eventsHandler);
  }

  template <class TView>
  static TView& CreateInstance(const std::string& templateName, std::shared_ptr<ParamView> parameters,
                               std::shared_ptr<D> dynamicParameters, IViewTEvents* eventsHandler) {
    return ViewTFactory::CreateInstance<TView>(templateName, std::move(parameters), eventsHandler,
                                               std::move(dynamicParameters), nullptr);
  }
  template <class TView>
  static void SetupSubInstance(TView& instance, std::shared_ptr<ParamView> parameters,
                               std::shared_ptr<D> dynamicParameters, IViewTEvents* eventsHandler) {
    ViewTFactory::SetupSubInstance(instance, std::move(parameters), eventsHandler, std::move(dynamicParameters));
  }
};

}  // namespace Velmo::UI
