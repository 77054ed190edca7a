#pragma once
// The designer's icon: a page with its work area, drawn rather than shipped
// as a file, for the main window, the form windows and the About box.

#include <QIcon>

QIcon FormwerkIcon();
