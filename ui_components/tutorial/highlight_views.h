#pragma once
// The three highlights: HighlightView (the mask only), HighlightSimpleTextView (the mask and a
// list of texts) and HighlightPuppetView (the mask, an image and a text). Their templates hold
// both maskers (a circular hole and a rounded square one) and the content's safe-area frame;
// the texts and the image are typed views whose parameters the creator gives them in the
// set-up of CreateInstance.
#include <vector>

#include "ui_components/controls/image_view.h"
#include "ui_components/controls/text_view.h"
#include "ui_components/tutorial/highlight_view_base.h"

namespace Velmo::Components::Tutorial {

class ParamViewHighlight : public ParamViewHighlightBase {
 public:
  void Read(const Engine::AssetReader& r) override;
};
class ParamViewHighlightSimpleText : public ParamViewHighlightBase {
 public:
  void Read(const Engine::AssetReader& r) override;
};
class ParamViewHighlightPuppet : public ParamViewHighlightBase {
 public:
  void Read(const Engine::AssetReader& r) override;
};

class HighlightViewDynamicParams : public HighlightViewBaseDynamicParams {};
class HighlightSimpleTextViewDynamicParams : public HighlightViewBaseDynamicParams {};
class HighlightPuppetViewDynamicParams : public HighlightViewBaseDynamicParams {};

class IHighlightViewEvents : public virtual IHighlightViewBaseEvents {};
class IHighlightSimpleTextViewEvents : public virtual IHighlightViewBaseEvents {};
class IHighlightPuppetViewEvents : public virtual IHighlightViewBaseEvents {};

class HighlightView : public HighlightViewBase<ParamViewHighlight, HighlightViewDynamicParams, IHighlightViewEvents> {};

class HighlightSimpleTextView
    : public HighlightViewBase<ParamViewHighlightSimpleText, HighlightSimpleTextViewDynamicParams,
                               IHighlightSimpleTextViewEvents>,
      public TextView::ITextViewEvents {
 public:
  std::vector<Engine::Ref<TextView>> _texts;
  const std::vector<Engine::Ref<TextView>>& Texts() const { return _texts; }
  void SetLayout() override;
};

class HighlightPuppetView
    : public HighlightViewBase<ParamViewHighlightPuppet, HighlightPuppetViewDynamicParams, IHighlightPuppetViewEvents>,
      public TextView::ITextViewEvents,
      public ImageViewTypes::IImageViewEvents {
 public:
  Engine::Ref<ImageView> _puppet;
  Engine::Ref<TextView> _text;
  ImageView* Puppet() const { return _puppet.Get(); }
  TextView* Text() const { return _text.Get(); }
  void SetLayout() override;
};

}  // namespace Velmo::Components::Tutorial
