#pragma once
// Test support for typed input: a click that takes the focus as the mouse
// does, and the state a refused entry must leave its field in.

class QAbstractButton;
class QLineEdit;

namespace testing_support {

// Clicks the button as the mouse does: the button takes the focus first.
void clickWithFocus(QAbstractButton &button);

// Whether the field has its window's focus with all of its text selected,
// ready to be typed over.
bool heldForRetyping(const QLineEdit &field);

}  // namespace testing_support
