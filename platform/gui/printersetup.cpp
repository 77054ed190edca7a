/*
 * Every printer is made at high resolution, so pages use device metrics.
 */
#include "platform/gui/printersetup.h"

#include <QPrinter>

namespace platform {

std::unique_ptr<QPrinter> NewPrinter()
{
    return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

}  // namespace platform
