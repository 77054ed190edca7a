/*
 * Test helpers: one focuses a button before clicking it, as the mouse does, and one checks that a
 * field holds the focus with all of its text selected.
 */
#include "platform/gui/testing/fieldfocus.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace testing_support {

void clickWithFocus(QAbstractButton &button)
{
    button.setFocus(Qt::MouseFocusReason);
    button.click();
}

bool heldForRetyping(const QLineEdit &field)
{
    // An empty field counts as fully selected, since both texts are empty.
    return field.window()->focusWidget() == &field && field.selectedText() == field.text();
}

}  // namespace testing_support
