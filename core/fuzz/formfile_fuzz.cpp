// Any bytes read as a print form: reading stays within its bounds, every
// object and cell carries the font its (checked) number names, and writing the
// form back into the same file and reading it again gives the same form.
#include "core/formfile.h"
#include "platform/inifile.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void checkFont(const FormLayout &f, std::int32_t fontNr, const LogFont &font)
{
    check(fontNr >= 0 && (std::size_t(fontNr) < f.Fonts.size() || fontNr == 0));
    check(font == f.FontFor(fontNr));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    platform::IniFile ini;
    ini.loadFromBytes(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    (void)FormFile::HasFormId(ini);
    (void)FormFile::HasFormVersion(ini);
    FormLayout form = FormFile::Read(ini);

    std::size_t entries = form.Fonts.size() + form.Site1Objects.size() + form.Site2Objects.size()
                          + form.Columns.size() + form.Rows.size();
    for (const SiteObject &o : form.Site1Objects)
        checkFont(form, o.FontNr, o.Font);
    for (const SiteObject &o : form.Site2Objects)
        checkFont(form, o.FontNr, o.Font);
    for (const RowLayout &row : form.Rows) {
        entries += row.Cells.size() + row.Lines.size();
        for (const RowCell &c : row.Cells) {
            checkFont(form, c.FontNr, c.Font);
            check(c.Value.size() <= FormFile::kMaxTextLength);
        }
    }
    check(entries <= std::size_t(FormFile::kMaxEntries));

    FormFile::NumberFonts(form);
    FormFile::Write(ini, form);
    platform::IniFile again;
    again.loadFromBytes(ini.toBytes());
    check(FormFile::HasFormId(again) && FormFile::HasFormVersion(again));
    check(FormFile::Read(again) == form);
    return 0;
}
