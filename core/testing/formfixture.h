#pragma once
// Test fixtures of print forms, shared by the tests of the format, of the
// designer's document and of the main program's form reader.
//
// data/full.tp1 is written by hand from the format tables (UTF-16LE, the
// 66-byte header of a designer-made file): every section, an unused and a
// duplicate font, a negative width, a line-break placeholder, an empty value,
// and stale sections beyond every count. fullFormExpected() is what reading it gives.

#include "core/formlayout.h"
#include "platform/testing/testfiles.h"
#include "platform/textcodec.h"

#include <QByteArray>
#include <QString>

namespace form_fixture {

inline QString fullFormPath()
{
    return testing_support::sourcePath(QStringLiteral("core/tests/data/full.tp1"));
}

// A UTF-16LE ini file with its byte-order mark.
inline QByteArray utf16File(const QString &text)
{
    return QByteArray("\xFF\xFE", 2) + platform::toUtf16LE(text);
}

inline LogFont arial10() { return LogFont(); }

inline LogFont timesBold14()
{
    return LogFont{.lfHeight = 14, .lfWidth = 6, .lfEscapement = 900, .lfOrientation = -900, .lfWeight = 700,
                   .lfItalic = 1, .lfUnderline = 1, .lfStrikeOut = 1, .lfCharSet = 238, .lfOutPrecision = 3,
                   .lfClipPrecision = 2, .lfQuality = 5, .lfPitchAndFamily = 34,
                   .lfFaceName = QStringLiteral("Times New Roman")};
}

inline LogFont courier8()
{
    LogFont f;
    f.lfHeight = 8;
    f.lfFaceName = QStringLiteral("Courier New");
    return f;
}

inline FormLayout fullFormExpected()
{
    FormLayout f;
    f.Width = 2100;
    f.Height = 2970;
    f.Fonts = {arial10(), timesBold14(), courier8(), arial10()};
    f.WorkAreaSite1 = {200, 1000, 1900, 2770};
    f.WorkAreaSite2 = {200, 500, 1900, 2770};
    f.Site1Objects = {
        {{1200, 150, 1900, 450}, 1, 1, QStringLiteral("#DOC_TITLE# vom #DATE#"), false, timesBold14()},
        {{900, 100, 300, 500}, 0, 0, QStringLiteral("Bitmaps/logo.png"), true, arial10()},
    };
    f.Site2Objects = {
        {{200, 200, 1900, 300}, 3, 0,
         QString::fromUtf16(u"Seite #PAGE_NR# von #PAGE_COUNT##BR#Kunde: #CUSTOMER_NAME1# (M\u00FCller & S\u00F6hne \u20AC)"),
         false, arial10()},
    };
    f.Columns = {{0, 0, 200}, {1, 200, 1400}, {2, 1400, 1700}};

    RowLayout header{0, 800, 20, 30, {}, {}};
    header.Cells = {{0, 0, 0, 1, QStringLiteral("Pos."), timesBold14()},
                    {1, 2, 1, 1, QStringLiteral("Beschreibung"), timesBold14()}};
    header.Lines = {{0, 2, 60, 2}};
    RowLayout combination{1, 1, 0, 10, {}, {}};
    combination.Cells = {{0, 0, 0, 0, QStringLiteral("#POS_NR#"), arial10()},
                         {1, 1, 0, 0, QString(), arial10()},
                         {2, 2, 1, 0, QStringLiteral("Zu Pos. #POS_UNITS_SOURCEPOSNR#"), arial10()}};
    combination.Lines = {{0, 2, 0, 1}, {1, 1, 45, 3}};
    f.Rows = {header, combination};
    return f;
}

}  // namespace form_fixture
