/*
 * Reads and writes print form layouts as INI files: a GENERAL section with the page size and the
 * list counts, numbered FONT, SITE1OBJECT, SITE2OBJECT, COLUMN and ROW sections, and for each row
 * its own numbered COLUMN and LINE sections. Read bounds every count through one budget for the
 * whole form, cuts texts to a maximum length and gives each object and cell a copy of its font.
 * Save first rebuilds the font table from the fonts in use, then writes over what the existing
 * file holds. Rectangles are stored as position plus extent and converted with wrapping 32-bit
 * arithmetic both ways.
 */
#include "core/formfile.h"

#include "platform/inifile.h"
#include "platform/textcodec.h"

#include <QFileInfo>

#include <algorithm>

namespace {

using platform::IniFile;

const char16_t kGeneral[] = u"GENERAL";
const char16_t kWorkAreaSite1[] = u"WORKAREASITE1";
const char16_t kWorkAreaSite2[] = u"WORKAREASITE2";

const char16_t kNrOfFonts[] = u"NrOfFonts";
const char16_t kNrOfSiteObjects1[] = u"NrOfSiteObjects1";
const char16_t kNrOfSiteObjects2[] = u"NrOfSiteObjects2";
const char16_t kNrOfWorkAreaColumns[] = u"NrOfWorkAreaColumns";
const char16_t kNrOfRows[] = u"NrOfRows";
const char16_t kNrOfColumns[] = u"NrOfColumns";
const char16_t kNrOfLines[] = u"NrOfLines";

const char16_t kPosX[] = u"PosX";
const char16_t kPosY[] = u"PosY";
const char16_t kHeight[] = u"Height";
const char16_t kWidth[] = u"Width";
const char16_t kFontNr[] = u"FontNr";
const char16_t kValue[] = u"Value";
const char16_t kFromColumn[] = u"FromColumn";
const char16_t kToColumn[] = u"ToColumn";

// The page defaults are tenths of a millimetre like every length: a file
// without them is a page of 21.0 by 29.7 mm. The designer always writes both.
constexpr int kDefaultHeight = 297;
constexpr int kDefaultWidth = 210;

// Pointers to LogFont members let one loop read and another write every numeric font field; the
// 32-bit fields and the byte fields need separate tables for their member types.
struct FontIntField
{
    const char16_t *key;
    std::int32_t LogFont::*member;
};
struct FontByteField
{
    const char16_t *key;
    std::uint8_t LogFont::*member;
};

// The numeric fields of a font section in the order they are written;
// "lfFaceName" follows them. The defaults are a default LogFont's.
const FontIntField kFontInts[] = {
    {u"lfHeightPoints", &LogFont::lfHeight},
    {u"lfWidth", &LogFont::lfWidth},
    {u"lfEscapement", &LogFont::lfEscapement},
    {u"lfOrientation", &LogFont::lfOrientation},
    {u"lfWeight", &LogFont::lfWeight},
};
const FontByteField kFontBytes[] = {
    {u"lfItalic", &LogFont::lfItalic},
    {u"lfUnderline", &LogFont::lfUnderline},
    {u"lfStrikeOut", &LogFont::lfStrikeOut},
    {u"lfCharSet", &LogFont::lfCharSet},
    {u"lfOutPrecision", &LogFont::lfOutPrecision},
    {u"lfClipPrecision", &LogFont::lfClipPrecision},
    {u"lfQuality", &LogFont::lfQuality},
    {u"lfPitchAndFamily", &LogFont::lfPitchAndFamily},
};
const char16_t kFaceName[] = u"lfFaceName";

// numbered(u"FONT", 3) gives "FONT3"; indices start at 0.
QString numbered(const char16_t *prefix, std::size_t i)
{
    return QString::fromUtf16(prefix) + QString::number(i);
}

QString rowSection(std::size_t row) { return numbered(u"ROW", row); }
// cellSection(2, 1) gives "ROW2COLUMN1", which the row prefix keeps apart from the form's own
// "COLUMN1".
QString cellSection(std::size_t row, std::size_t cell) { return rowSection(row) + numbered(u"COLUMN", cell); }
QString lineSection(std::size_t row, std::size_t line) { return rowSection(row) + numbered(u"LINE", line); }

// Edges are stored as position and extent; a file may hold any 32-bit values,
// so the sums wrap as the 32-bit arithmetic of the stored numbers does.
std::int32_t wrappingAdd(std::int32_t a, std::int32_t b)
{
    // Adds as unsigned numbers, where overflow wraps modulo 2^32 instead of being undefined: a
    // PosX of 2147483647 and a Width of 1 give -2147483648.
    return std::int32_t(std::uint32_t(a) + std::uint32_t(b));
}
std::int32_t wrappingSub(std::int32_t a, std::int32_t b)
{
    // Undoes wrappingAdd, so a Height read as bottom = top + Height is written back unchanged even
    // when the sum wrapped.
    return std::int32_t(std::uint32_t(a) - std::uint32_t(b));
}

// Hands out list sizes from the counts of a file within the bounds of a whole form.
class EntryBudget
{
public:
    std::size_t Take(int count)
    {
        // A negative count gives 0, and no list gets more than kMaxListSize or what is left of the
        // form's budget. With 10 entries left, a count of 25 gets at most 10 and every later list
        // gets 0.
        const int n = std::clamp(count, 0, std::min(FormFile::kMaxListSize, m_left));
        m_left -= n;
        return std::size_t(n);
    }

private:
    // One budget serves a whole Read: fonts, site objects, columns and rows, then each row's cells
    // and lines, all draw from kMaxEntries in that order.
    int m_left = FormFile::kMaxEntries;
};

// ---- reading

QString readText(const IniFile &ini, const QString &section, const char16_t *key,
                 const QString &defaultValue = QString())
{
    // Every text read is cut to kMaxTextLength characters.
    return ini.value(section, key, defaultValue).left(FormFile::kMaxTextLength);
}

LogFont readFont(const IniFile &ini, const QString &section)
{
    const LogFont defaults;
    LogFont font;
    // A missing key keeps the default LogFont's value; the key "lfHeightPoints" feeds lfHeight.
    for (const FontIntField &f : kFontInts)
        font.*f.member = ini.intValue(section, f.key, defaults.*f.member);
    // Byte fields keep only the low 8 bits of the stored number, so 257 reads as 1.
    for (const FontByteField &f : kFontBytes)
        font.*f.member = std::uint8_t(ini.intValue(section, f.key, defaults.*f.member) & 0xFF);
    font.lfFaceName = ini.value(section, kFaceName, defaults.lfFaceName).left(LogFont::kMaxFaceNameLength);
    return font;
}

FormRect readRect(const IniFile &ini, const QString &section)
{
    FormRect r;
    r.left = ini.intValue(section, kPosX, 0);
    r.top = ini.intValue(section, kPosY, 0);
    // Bottom and right come from top plus Height and left plus Width; missing keys give an empty
    // rectangle at 0, 0.
    r.bottom = wrappingAdd(r.top, ini.intValue(section, kHeight, 0));
    r.right = wrappingAdd(r.left, ini.intValue(section, kWidth, 0));
    return r;
}

std::vector<SiteObject> readObjects(const IniFile &ini, const char16_t *prefix, std::size_t count)
{
    std::vector<SiteObject> objects(count);
    for (std::size_t i = 0; i < count; ++i) {
        const QString section = numbered(prefix, i);
        SiteObject &o = objects[i];
        o.Rect = readRect(ini, section);
        // The raw number is kept here; resolveFonts checks it once the font table is complete.
        o.FontNr = ini.intValue(section, kFontNr, 0);
        o.TextAdjust = ini.intValue(section, u"TextAdjust", 0);
        o.IsPicture = ini.intValue(section, u"IsPicture", 0) != 0;
        o.Value = readText(ini, section, kValue);
    }
    return objects;
}

RowLayout readRow(const IniFile &ini, std::size_t i, EntryBudget &budget)
{
    const QString section = rowSection(i);
    RowLayout row;
    row.PlugInTyp = ini.intValue(section, u"PlugInTyp", 0);
    row.PlugInPositionID = ini.intValue(section, u"PlugInPositionID", 0);
    row.DistanceBefore = ini.intValue(section, u"DistanceBefore", 0);
    row.DistanceAfter = ini.intValue(section, u"DistanceAfter", 0);
    const int cellCount = ini.intValue(section, kNrOfColumns, 0);
    const int lineCount = ini.intValue(section, kNrOfLines, 0);

    // Cells take from the budget before lines, and each row takes only after the rows before it,
    // so later rows can get none.
    row.Cells.resize(budget.Take(cellCount));
    for (std::size_t j = 0; j < row.Cells.size(); ++j) {
        const QString s = cellSection(i, j);
        RowCell &c = row.Cells[j];
        c.FromColumn = ini.intValue(s, kFromColumn, 0);
        c.ToColumn = ini.intValue(s, kToColumn, 0);
        c.Adjust = ini.intValue(s, u"Adjust", 0);
        c.FontNr = ini.intValue(s, kFontNr, 0);
        c.Value = readText(ini, s, kValue);
    }
    row.Lines.resize(budget.Take(lineCount));
    for (std::size_t j = 0; j < row.Lines.size(); ++j) {
        const QString s = lineSection(i, j);
        RowLine &l = row.Lines[j];
        l.FromColumn = ini.intValue(s, kFromColumn, 0);
        l.ToColumn = ini.intValue(s, kToColumn, 0);
        l.PosY = ini.intValue(s, kPosY, 0);
        l.SizePixel = ini.intValue(s, u"SizePixel", 0);
    }
    return row;
}

// Every object and cell carries a copy of its font, so that a number the
// table does not hold cannot reach past it later.
void resolveFonts(FormLayout &layout)
{
    const auto resolve = [&layout](std::int32_t &fontNr, LogFont &font) {
        // A number outside the table becomes 0: with three fonts, a FontNr of 7 or -1 turns into 0
        // and the object gets font 0.
        if (fontNr < 0 || std::size_t(fontNr) >= layout.Fonts.size())
            fontNr = 0;
        font = layout.FontFor(fontNr);
    };
    for (SiteObject &o : layout.Site1Objects)
        resolve(o.FontNr, o.Font);
    for (SiteObject &o : layout.Site2Objects)
        resolve(o.FontNr, o.Font);
    for (RowLayout &row : layout.Rows)
        for (RowCell &c : row.Cells)
            resolve(c.FontNr, c.Font);
}

// ---- writing

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Texts are written as they stand, with two exceptions that keep the file
// sound: a line break would end the key, so it becomes "#BR#", the form's own
// placeholder for a break; and a text that reading would change (blanks at
// either end, or one pair of enclosing quotes) is enclosed in one pair of
// quotes, which reading removes again.
QString storedText(const QString &text)
{
    QString t = text;
    // CRLF is replaced first, so it becomes one "#BR#" and not two from its separate characters.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("#BR#"));
    t.replace(u'\r', QStringLiteral("#BR#"));
    t.replace(u'\n', QStringLiteral("#BR#"));
    // A NUL becomes a blank before the checks below, so it can cause quoting.
    t.replace(QChar(u'\0'), QChar(u' '));
    if (t.isEmpty())
        return t;
    // Enclosed means at least two characters that start and end with the same quote sign: 'a' is
    // enclosed, a lone quote is not. Example: " x" is written with a pair of double quotes around
    // it.
    const bool enclosed = t.size() >= 2 && (t.front() == u'"' || t.front() == u'\'') && t.back() == t.front();
    if (isBlank(t.front()) || isBlank(t.back()) || enclosed)
        return u'"' + t + u'"';
    return t;
}

void writeText(IniFile &ini, const QString &section, const char16_t *key, const QString &text)
{
    ini.setValue(section, key, storedText(text));
}

void writeFont(IniFile &ini, const QString &section, const LogFont &font)
{
    for (const FontIntField &f : kFontInts)
        ini.setInt(section, f.key, font.*f.member);
    for (const FontByteField &f : kFontBytes)
        ini.setInt(section, f.key, font.*f.member);
    // The face name goes through writeText, so it is quoted, and its breaks are replaced, like any
    // other text.
    writeText(ini, section, kFaceName, font.lfFaceName);
}

void writeRect(IniFile &ini, const QString &section, const FormRect &r)
{
    ini.setInt(section, kPosX, r.left);
    ini.setInt(section, kPosY, r.top);
    ini.setInt(section, kHeight, wrappingSub(r.bottom, r.top));
    ini.setInt(section, kWidth, wrappingSub(r.right, r.left));
}

void writeObjects(IniFile &ini, const char16_t *prefix, const std::vector<SiteObject> &objects)
{
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const QString section = numbered(prefix, i);
        const SiteObject &o = objects[i];
        writeRect(ini, section, o.Rect);
        ini.setInt(section, kFontNr, o.FontNr);
        ini.setInt(section, u"TextAdjust", o.TextAdjust);
        ini.setInt(section, u"IsPicture", o.IsPicture ? 1 : 0);
        writeText(ini, section, kValue, o.Value);
    }
}

void writeRow(IniFile &ini, std::size_t i, const RowLayout &row)
{
    const QString section = rowSection(i);
    ini.setInt(section, u"PlugInTyp", row.PlugInTyp);
    ini.setInt(section, u"PlugInPositionID", row.PlugInPositionID);
    ini.setInt(section, u"DistanceBefore", row.DistanceBefore);
    ini.setInt(section, u"DistanceAfter", row.DistanceAfter);
    // Counts come from the lists' sizes, so reading finds exactly the sections written.
    ini.setInt(section, kNrOfColumns, qint64(row.Cells.size()));
    ini.setInt(section, kNrOfLines, qint64(row.Lines.size()));
    for (std::size_t j = 0; j < row.Cells.size(); ++j) {
        const QString s = cellSection(i, j);
        const RowCell &c = row.Cells[j];
        ini.setInt(s, kFromColumn, c.FromColumn);
        ini.setInt(s, kToColumn, c.ToColumn);
        ini.setInt(s, u"Adjust", c.Adjust);
        ini.setInt(s, kFontNr, c.FontNr);
        writeText(ini, s, kValue, c.Value);
    }
    for (std::size_t j = 0; j < row.Lines.size(); ++j) {
        const QString s = lineSection(i, j);
        const RowLine &l = row.Lines[j];
        ini.setInt(s, kFromColumn, l.FromColumn);
        ini.setInt(s, kToColumn, l.ToColumn);
        ini.setInt(s, kPosY, l.PosY);
        ini.setInt(s, u"SizePixel", l.SizePixel);
    }
}

}  // namespace

bool FormFile::HasFormId(const IniFile &ini)
{
    // The ID is compared with kId without regard to case.
    return platform::equalsNoCaseAZ(ini.value(kGeneral, u"ID"), kId);
}

bool FormFile::HasFormVersion(const IniFile &ini)
{
    // A missing Version reads as 0.
    return ini.intValue(kGeneral, u"Version", 0) == kVersion;
}

FormLayout FormFile::Read(const IniFile &ini)
{
    FormLayout layout;
    layout.Height = ini.intValue(kGeneral, kHeight, kDefaultHeight);
    layout.Width = ini.intValue(kGeneral, kWidth, kDefaultWidth);
    const int fontCount = ini.intValue(kGeneral, kNrOfFonts, 0);
    const int object1Count = ini.intValue(kGeneral, kNrOfSiteObjects1, 0);
    const int object2Count = ini.intValue(kGeneral, kNrOfSiteObjects2, 0);
    const int columnCount = ini.intValue(kGeneral, kNrOfWorkAreaColumns, 0);
    // All counts are read up front; the budget then takes them in the order fonts, site objects,
    // columns, rows.
    const int rowCount = ini.intValue(kGeneral, kNrOfRows, 0);

    EntryBudget budget;
    const std::size_t fonts = budget.Take(fontCount);
    for (std::size_t i = 0; i < fonts; ++i)
        layout.Fonts.push_back(readFont(ini, numbered(u"FONT", i)));

    // The two work areas are single sections and take nothing from the budget.
    layout.WorkAreaSite1 = readRect(ini, QString::fromUtf16(kWorkAreaSite1));
    layout.WorkAreaSite2 = readRect(ini, QString::fromUtf16(kWorkAreaSite2));

    layout.Site1Objects = readObjects(ini, u"SITE1OBJECT", budget.Take(object1Count));
    layout.Site2Objects = readObjects(ini, u"SITE2OBJECT", budget.Take(object2Count));

    layout.Columns.resize(budget.Take(columnCount));
    for (std::size_t i = 0; i < layout.Columns.size(); ++i) {
        const QString section = numbered(u"COLUMN", i);
        WorkAreaColumn &c = layout.Columns[i];
        c.Typ = ini.intValue(section, u"Typ", 0);
        c.left = ini.intValue(section, kPosX, 0);
        c.right = wrappingAdd(c.left, ini.intValue(section, kWidth, 0));
    }

    const std::size_t rows = budget.Take(rowCount);
    for (std::size_t i = 0; i < rows; ++i)
        layout.Rows.push_back(readRow(ini, i, budget));

    // Runs last, because font numbers can only be checked once every FONT section has been read.
    resolveFonts(layout);
    return layout;
}

void FormFile::NumberFonts(FormLayout &layout)
{
    std::vector<LogFont> table;
    const auto number = [&table](std::int32_t &fontNr, LogFont &font) {
        // Face names are cut before comparing, so fonts that differ only past the maximum length
        // share one entry, as they would after reading.
        font.lfFaceName.truncate(LogFont::kMaxFaceNameLength);
        // The linear search keeps the first place of each distinct font: objects with fonts A, B,
        // A get numbers 0, 1, 0 and a table of A and B.
        auto it = std::find(table.begin(), table.end(), font);
        if (it == table.end())
            it = table.insert(table.end(), font);
        fontNr = std::int32_t(it - table.begin());
    };
    for (SiteObject &o : layout.Site1Objects)
        number(o.FontNr, o.Font);
    for (SiteObject &o : layout.Site2Objects)
        number(o.FontNr, o.Font);
    for (RowLayout &row : layout.Rows)
        for (RowCell &c : row.Cells)
            number(c.FontNr, c.Font);
    // Fonts that no object or cell uses are dropped from the table.
    layout.Fonts = std::move(table);
}

void FormFile::Write(IniFile &ini, const FormLayout &layout)
{
    const QString general = QString::fromUtf16(kGeneral);
    // ID and Version are written so that HasFormId and HasFormVersion accept the saved file.
    ini.setValue(general, u"ID", QString::fromUtf16(kId));
    ini.setInt(general, u"Version", kVersion);
    ini.setInt(general, kHeight, layout.Height);
    ini.setInt(general, kWidth, layout.Width);
    ini.setInt(general, kNrOfFonts, qint64(layout.Fonts.size()));
    ini.setInt(general, kNrOfSiteObjects1, qint64(layout.Site1Objects.size()));
    ini.setInt(general, kNrOfSiteObjects2, qint64(layout.Site2Objects.size()));
    ini.setInt(general, kNrOfWorkAreaColumns, qint64(layout.Columns.size()));
    ini.setInt(general, kNrOfRows, qint64(layout.Rows.size()));

    for (std::size_t i = 0; i < layout.Fonts.size(); ++i)
        writeFont(ini, numbered(u"FONT", i), layout.Fonts[i]);

    writeRect(ini, QString::fromUtf16(kWorkAreaSite1), layout.WorkAreaSite1);
    writeRect(ini, QString::fromUtf16(kWorkAreaSite2), layout.WorkAreaSite2);

    writeObjects(ini, u"SITE1OBJECT", layout.Site1Objects);
    writeObjects(ini, u"SITE2OBJECT", layout.Site2Objects);

    for (std::size_t i = 0; i < layout.Columns.size(); ++i) {
        const QString section = numbered(u"COLUMN", i);
        const WorkAreaColumn &c = layout.Columns[i];
        ini.setInt(section, u"Typ", c.Typ);
        ini.setInt(section, kPosX, c.left);
        ini.setInt(section, kWidth, wrappingSub(c.right, c.left));
    }

    for (std::size_t i = 0; i < layout.Rows.size(); ++i)
        writeRow(ini, i, layout.Rows[i]);
}

bool FormFile::Save(const QString &path, FormLayout &layout)
{
    // NumberFonts rewrites the caller's layout before anything is written, so its font numbers and
    // table change even when saving then fails.
    NumberFonts(layout);
    IniFile ini;  // a new file: just the marker line
    // Stale sections and keys of an existing file must survive, so a file
    // that is there but cannot be read is not replaced.
    if (QFileInfo::exists(path) && !ini.load(path))
        return false;
    Write(ini, layout);
    return ini.save(path);
}
