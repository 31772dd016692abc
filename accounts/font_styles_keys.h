/*
 * Maps text roles to the style names that are passed to SetFontStyle, so screens ask for a role
 * and the typeface is chosen here. Several roles share one style: Title, SecondSubTitle,
 * LinkMedium and ButtonAlt are all LinealMedium. Changing one role's value leaves the others as
 * they are.
 */
#pragma once
// FontStylesKeys: the font styles the account screens give their texts, by role.
// DefaultTextMedium names the coloured style, like DefaultTextMedium_Colored.
namespace Velmo::Connect {

// The values are string literals with static lifetime, so the pointers can be kept without
// copying.
struct FontStylesKeys {
  static constexpr const char* Title = "LinealMedium";
  static constexpr const char* Title_Colored = "LinealMedium_Colored";
  static constexpr const char* TitleLarge = "LinealLargeOutline";
  static constexpr const char* TitleLarge_Colored = "LinealLargeOutline_Colored";
  static constexpr const char* SubTitle = "LinealLight";
  static constexpr const char* SubTitle_Colored = "LinealLight_Colored";
  static constexpr const char* SecondSubTitle = "LinealMedium";
  static constexpr const char* SecondSubTitle_Colored = "LinealMedium_Colored";
  static constexpr const char* TopMessage = "LinealBold";
  static constexpr const char* TopMessage_Colored = "LinealBold_Colored";
  static constexpr const char* DefaultText = "LinealLight";
  static constexpr const char* DefaultText_Colored = "LinealLight_Colored";
  static constexpr const char* DefaultTextMedium = "LinealMedium_Colored";
  static constexpr const char* DefaultTextMedium_Colored = "LinealMedium_Colored";
  static constexpr const char* TextLarge = "ScriptLarge";
  static constexpr const char* TextLarge_Outline = "ScriptLargeOutline";
  // Builds on the outlined style, so it pairs with TextLarge_Outline; TextLarge itself has no
  // outline in its style name.
  static constexpr const char* TextLarge_Colored = "ScriptLargeOutline_Colored";
  static constexpr const char* LinkLight = "LinealLight";
  static constexpr const char* LinkMedium = "LinealMedium";
  static constexpr const char* LinkMedium_Colored = "LinealMedium_Colored";
  // Same style as TextLarge, whereas ButtonAlt and SecondaryButton use the Lineal family.
  static constexpr const char* Button = "ScriptLarge";
  static constexpr const char* ButtonAlt = "LinealMedium";
  static constexpr const char* Button_Bold_Colored = "LinealBold_Colored";
  static constexpr const char* SecondaryButton = "LinealLight";
  static constexpr const char* SecondaryButton_Colored = "LinealLight_Colored";
};

}  // namespace Velmo::Connect
