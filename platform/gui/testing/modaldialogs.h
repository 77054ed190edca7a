#pragma once
// Test support for code that runs a modal dialog and waits for it: the
// test says beforehand what to do with the next dialog that shows.

#include <functional>

class QDialog;

namespace testing_support {

// Runs `fill` on the next modal dialog once it shows; `fill` ends it
// (accept(), reject() or a click). Call before the code that runs the dialog.
void onNextDialog(const std::function<void(QDialog &)> &fill);

}  // namespace testing_support
