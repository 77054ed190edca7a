#pragma once
// The designer's texts: every text its code shows passes DesignerText, the
// one place a translation would hook in. The designer is English and ships
// no translation, so the text comes back as it is.

#include "core/logfont.h"

#include <QString>
#include <QStringView>

QString DesignerText(QStringView text);

// 0 "left", 1 "right", any other value empty.
QString OrientationText(int adjust);

// ",B" for a weight of 700 and more, ",U" when underlined, ",I" when italic.
QString FontStyleMarks(const LogFont &font);

// "Arial 12" followed by ",B" for a weight of 700 and more, ",U" when
// underlined and ",I" when italic.
QString FontLabel(const LogFont &font);

// A value as a form file can hold it: every line break (CR LF, LF or CR)
// becomes the placeholder "#BR#", since a break would end the key's line.
QString OneLineValue(QString value);
