/*
 * Fills a banner cell from its data: texts, background picture, completion state, colours and
 * sizes. SetBannerData is the entry point; it stores the data in the base class and then runs the
 * private steps, which read that stored copy. Completion counts come from SparvoDB, and the
 * gauge's value then decides which of the three controls in the band is shown. The id of the
 * running picture load is kept so that the next load can cancel it. The child references are
 * checked before use, so a template without some of them still works.
 */
#include "browsing/library/new_banner_category_view_cell.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/databases/sparvo_db.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "foundation/images/data_api.h"
#include "foundation/images/image_extensions.h"
#include "foundation/localisation/font_style.h"
#include "foundation/localisation/localisation_package_extensions.h"
#include "ui/layout/extensions.h"

namespace Velmo::Sparvo {
namespace {

using Loc::LocalisationPackageExtensions;
using UI::Extensions;

// A namespace-scope object, so the builder is registered under this name during static
// initialization, before a cell is created from it.
const Engine::TemplateRegistration kTemplate("NewBannerCategoryViewCell", BuildNewBannerCategoryViewCell);

constexpr float kBandShare = 0.24f;  // of the cell's height
constexpr float kSideMargin = 12;

void SetActive(const Engine::Ref<UI::RectFrame>& rect, bool active) {
  if (rect) rect->GetGameObject().SetActive(active);
}

}  // namespace

void NewBannerCategoryViewCell::Init() {
  Banner::Init();
  if (fakeButtonText) LocalisationPackageExtensions::SetFontStyle(*fakeButtonText, FontStyleName(FontStyle::ScriptLarge));
  if (bannerTitleText) LocalisationPackageExtensions::SetFontStyle(*bannerTitleText, FontStyleName(FontStyle::LinealMedium));
  if (gauge) {
    auto [symbol, counter, filled] = gauge->TextComponents();
    // The symbol's label is left unstyled because the symbol is switched off just below.
    for (Engine::UI::Label* label : {counter, filled})
      if (label) LocalisationPackageExtensions::SetFontStyle(*label, FontStyleName(FontStyle::ScriptLarge));
    gauge->SetDisplayIcon(false);
    gauge->SetDisplaySymbol(false);
  }
}

// The order matters. The base call comes first because the later steps read bannerData; the texts
// are set before SetLayout, which measures the button's text; and the gauge gets its value before
// UpdateCtaVisual reads it.
void NewBannerCategoryViewCell::SetBannerData(const Sparvo::BannerData& data) {
  Banner::SetBannerData(data);
  const auto& category = bannerData.SparvoCategory;
  std::string title, cta;
  switch (bannerData.BannerType) {
    case BannerType::Category:
      title = category ? category->Label() : "";
      cta = "color.now";
      break;
    case BannerType::AppLink:
      title = category ? category->Label() : "";
      cta = "download.now";
      break;
    case BannerType::Collections:
      // A collections banner has no category to take a title from, so its id serves as the
      // localisation key.
      title = LocalisationPackageExtensions::Localized(bannerData.BannerID);
      cta = "color.now";
      break;
    default:
      Engine::Debug::LogError("SetBannerData: BannerType not implemented");
      break;
  }
  if (bannerTitleText) bannerTitleText->SetText(title);
  if (fakeButtonText && !cta.empty()) fakeButtonText->SetText(LocalisationPackageExtensions::Localized(cta));
  LoadBackgroundTexture({});
  SetLayout();
  UpdateGaugeData();
  UpdateCtaVisual();
  UpdateColors();
}

// Starts the picture load for the current banner id. A load still pending for the cell's former
// banner is cancelled first, so that its picture cannot arrive late and replace the new one.
void NewBannerCategoryViewCell::LoadBackgroundTexture(std::function<void()> callback) {
  if (currentBannerBackgroundLoadUriId != 0) ImageProvider::CancelLoading(currentBannerBackgroundLoadUriId);
  currentBannerBackgroundLoadUriId = 0;
  if (!bannerBackgroundImage) return;
  // Captured instead of the bare pointer, so that a load finishing after the cell is gone can tell
  // and leave the id alone.
  Engine::Ref<NewBannerCategoryViewCell> self(this);
  // A picture of the memory cache arrives inside LoadURI, before its id is known.
  auto arrived = std::make_shared<bool>(false);
  const int64_t id = ImageExtensions::LoadURI(
      *bannerBackgroundImage, Uri(DataAPI::GetUnifiedBannerBackgroundAPIURL(bannerData.BannerID)),
      [self, arrived, callback = std::move(callback)] {
        *arrived = true;
        if (self) self->currentBannerBackgroundLoadUriId = 0;
        if (callback) callback();
      });
  // If the callback already ran inside LoadURI, storing the id now would mark a finished load as
  // pending, and nothing would reset it to 0.
  if (!*arrived) currentBannerBackgroundLoadUriId = id;
}

void NewBannerCategoryViewCell::UpdateGaugeData() {
  if (!gauge) return;
  const auto& category = bannerData.SparvoCategory;
  // A banner without a category gets 0 of 0, which UpdateCtaVisual shows as not started.
  gauge->SetMaxValue(category ? SparvoDB::GetNumberOfByNumbersAvailableInCategory(&*category) : 0);
  gauge->SetValue(category ? SparvoDB::GetNumberOfByNumbersCompletedInCategory(category->id, false) : 0);
}

// Shows one control at a time: 0 of 10 with nothing in progress gives the button, 0 of 10 with one
// in progress the gauge, 10 of 10 the tick. Relies on UpdateGaugeData having run for the same
// banner.
void NewBannerCategoryViewCell::UpdateCtaVisual() {
  const auto& category = bannerData.SparvoCategory;
  const int value = gauge ? gauge->Value() : 0;
  const bool started =
      value > 0 || (category && SparvoDB::GetNumberOfByNumbersInProgressInCategory(category->id, false) > 0);
  // True for 0 of 0 as well, which is why the tick also requires started.
  const bool full = gauge && value == gauge->MaxValue();
  SetActive(fakeButtonRt, !started);
  SetActive(checkContainer, started && full);
  if (gauge) gauge->GetGameObject().SetActive(started && !full);
}

void NewBannerCategoryViewCell::UpdateColors() {
  const Engine::Color color = bannerData.BannerColor;
  if (fakeButtonOblong) {
    fakeButtonOblong->SetTopColor(color);
    fakeButtonOblong->SetBottomColor(color);
  }
  if (checkIcon) checkIcon->SetColor(color);
  if (gauge) {
    gauge->SetTextColor(color);
    gauge->SetTopColor(color);
    gauge->SetBottomColor(color);
  }
  if (bannerTitleText) bannerTitleText->SetColor(color);
}

// Derives all sizes from the cell's own. At 360 by 200 the band is 48 high, the controls 30 and
// the gauge 130 wide; the floor of 24 keeps the band usable in very low cells.
void NewBannerCategoryViewCell::SetLayout() {
  const Engine::Vector2 size = RectFrame().Size();
  const float bandHeight = std::max(24.0f, std::round(size.y * kBandShare));
  if (band) Extensions::SetHeight(*band, bandHeight);
  const float controlHeight = std::round(bandHeight * 0.62f);
  const float gaugeWidth = std::round(size.x * 0.36f);
  if (gauge) {
    gauge->RectFrame().SetSizeDelta({gaugeWidth, controlHeight});
    gauge->RectFrame().SetAnchoredPosition({-kSideMargin, 0});
  }
  if (checkContainer) {
    checkContainer->SetSizeDelta({controlHeight, controlHeight});
    checkContainer->SetAnchoredPosition({-kSideMargin, 0});
  }
  if (fakeButtonRt && fakeButtonText) {
    const float fontSize = 0.63f * controlHeight;
    fakeButtonText->SetFontSize(fontSize);
    // The huge width limit makes the label report its length on a single line, without wrapping.
    const float textWidth = fakeButtonText->GetPreferredValues(10000, 0).x;
    // Half a control height is left at each end for the round caps. With controls 30 high, a text
    // of 70 gives a button of 100; a text of 120 would need 150 and is held to the gauge's 130,
    // leaving the label 100.
    const float width = std::min(gaugeWidth, textWidth + controlHeight);
    fakeButtonRt->SetSizeDelta({width, controlHeight});
    fakeButtonRt->SetAnchoredPosition({-kSideMargin, 0});
    Extensions::SetWidth(fakeButtonText->GetRectTransform(), width - controlHeight);
  }
  if (bannerTitleText) {
    auto& rect = bannerTitleText->GetRectTransform();
    // Three margins are taken off: left of the title, between title and gauge, and right of the
    // gauge. For a 360-wide cell that leaves 360 - 130 - 36 = 194.
    rect.SetSizeDelta({size.x - gaugeWidth - 3 * kSideMargin, bandHeight});
    rect.SetAnchoredPosition({kSideMargin, 0});
    bannerTitleText->SetFontSize(std::round(bandHeight * 0.42f));
  }
}

}  // namespace Velmo::Sparvo
