#pragma once
// The print form file (".tp1"): a UTF-16LE ini file with the sections
// "GENERAL", "FONT%d", "WORKAREASITE1/2", "SITE1OBJECT%d", "SITE2OBJECT%d",
// "COLUMN%d", "ROW%d", "ROW%dCOLUMN%d" and "ROW%dLINE%d". The one reader and
// writer of the format, for the designer and for the main program alike.
//
// Reading follows the profile rules of platform::IniFile: names without regard
// to case, a missing key takes its default, a list is read up to its count (so
// sections beyond the counts are ignored), a count below 1 is an empty list.
// The writer sets keys into the existing file and never removes any, so stale
// sections beyond the counts stay in the file.

#include "core/formlayout.h"

#include <QString>

namespace platform {
class IniFile;
}

class FormFile
{
public:
    static constexpr char16_t kId[] = u"Template280404";
    static constexpr int kVersion = 1;
    // Texts are read with a buffer of 10000 characters.
    static constexpr int kMaxTextLength = 9999;
    // Bounds against broken or hostile counts: no list grows beyond
    // kMaxListSize entries and a form beyond kMaxEntries entries in all
    // (fonts, objects, columns, rows, cells and lines). Forms the designer
    // writes stay far below both.
    static constexpr int kMaxListSize = 1000;
    static constexpr int kMaxEntries = 20000;

    // "ID" of "GENERAL" is "Template280404", the case of A to Z ignored.
    static bool HasFormId(const platform::IniFile &ini);
    // "Version" of "GENERAL" is 1.
    static bool HasFormVersion(const platform::IniFile &ini);

    // Reads everything but the tag. Each object and cell gets the font its
    // FontNr names; a FontNr outside the font table is set to 0 and takes
    // font 0, or the default font when the form has none.
    static FormLayout Read(const platform::IniFile &ini);

    // Rebuilds the font table from the fonts the objects and cells use, each
    // once, in the order of first use (first-page objects, following-page
    // objects, then the cells row by row), and sets every FontNr to match.
    // Face names are cut to their 31 characters.
    static void NumberFonts(FormLayout &layout);

    // Sets every key of the layout, with "ID" and "Version", in the format's order.
    static void Write(platform::IniFile &ini, const FormLayout &layout);

    // NumberFonts, then writes the layout into the form file at `path`: an
    // existing file keeps every section and key that is not written, a new
    // file starts with the marker line. The file is replaced whole through a
    // temporary file. False when the existing file cannot be read or the new
    // one cannot be written; the old file is then left as it was.
    static bool Save(const QString &path, FormLayout &layout);
};
