/*
 * Gives the abstract price settings dialog its out-of-line virtual destructor.
 */
#include "core/pricesettingsdialog.h"

PriceSettingsDialog::~PriceSettingsDialog() = default;
