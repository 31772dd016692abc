#pragma once
// The term keys of the consent popup's texts: the first set, and the more insistent one shown
// after a refusal.
#include <string>

namespace Velmo::Sparvo {

struct ChinaAgreementPopupViewData {
  std::string popupContent;
  std::string agreeButtonText;
  std::string disagreButtonText;
};

inline const ChinaAgreementPopupViewData kFirstAgreementTexts{
    "sparvocn.welcome.popup1.text", "sparvocn.welcome.popup1.agree", "sparvocn.welcome.popup1.disagree"};
inline const ChinaAgreementPopupViewData kSecondAgreementTexts{
    "sparvocn.welcome.popup2.text", "sparvocn.welcome.popup2.agree", "sparvocn.welcome.popup2.disagree"};

// The ids of the links in the consent texts.
inline constexpr const char* kUserAgreementsLinkID = "CGV";
inline constexpr const char* kPrivacyPolicyLinkID = "PrivacyPolicy";

}  // namespace Velmo::Sparvo
