/*
 * Sets the application-wide wait cursor on construction and restores the previous override cursor
 * on destruction.
 */
#include "platform/gui/waitcursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace platform {

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace platform
