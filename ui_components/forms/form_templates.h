#pragma once
// The templates of the form fields, built in code (registered next to their classes):
//
// Text box: Root (the view, 300 wide) > Title (label) and Input (the input field, anchored
// along the top) > Border, ErrorOutline, Background (rounded boxes), Mask (clipping) >
// TextsContainer > Text and Placeholder; Input > IconButtonContainer > IconButton > Icon (the
// eye), ErrorIconContainer > ErrorIcon; the multiline box adds Scrollbar on the right.
// Checkbox: Root > CheckContainer (the box, top left) > CheckOutline, Off (empty), On > CheckDot,
// with the box button; TextContainer > Text with the label button.
#include "engine/core/game_object.h"

namespace Velmo::Components::FormTemplates {

void BuildClassicTextBox(Engine::GameObject& root);
void BuildClassicMultilineTextBox(Engine::GameObject& root);
void BuildClassicCheckbox(Engine::GameObject& root);

}  // namespace Velmo::Components::FormTemplates
