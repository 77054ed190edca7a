// The default installation tree the build assembles.
#include "platform/inifile.h"
#include "platform/stringformat.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Prefixes "dist/" and resolves the result with binaryPath, so dist("Resource/settings.csv") names
// dist/Resource/settings.csv in the assembled tree that every test here inspects.
QString dist(const QString &relative)
{
    return testing_support::binaryPath(QStringLiteral("dist/") + relative);
}

// Splits on line feeds only, so a line keeps any carriage return and an empty file yields one
// empty line; callers compare whole lines exactly.
QStringList lines(const QString &path)
{
    return QString::fromUtf8(testing_support::readFile(path)).split(u'\n');
}

TEST(Installation, LanguageTablesNameTheLanguageAndTitle)
{
    const QStringList settings = lines(dist("Resource/settings.csv"));
    EXPECT_TRUE(settings.contains(u"%language_sign;de"));
    EXPECT_TRUE(settings.contains(u"%apptitle;Varnex"));
    const QStringList translation = lines(dist("Resource/translation.csv"));
    // The header is the first line starting with '$'; its first three fields must be the two keys
    // and then the German text column.
    const auto header = std::find_if(translation.begin(), translation.end(), [](const QString &l) { return l.startsWith(u'$'); });
    ASSERT_NE(header, translation.end());
    EXPECT_EQ(header->split(u';').mid(0, 3), (QStringList{"$key1", "$key2", "$text_de"}));
    // A row with an empty German text would blank what it names.
    for (const QString &l : translation) {
        // Skips blank, comment ('#') and header ('$') lines; section(';', 2, 2) takes the third
        // field, so a row with fewer than three fields also counts as empty and fails.
        if (!l.isEmpty() && !l.startsWith(u'#') && !l.startsWith(u'$')) {
            EXPECT_FALSE(l.section(u';', 2, 2).trimmed().isEmpty()) << l.toStdString();
        }
    }
    // The print preview's buttons speak German.
    EXPECT_TRUE(translation.contains(u"DlgPrintPreview;PRINT;Drucken...;Print..."));
}

TEST(Installation, SettingsFilesAreUtf16WithTheirTagsAndAVat)
{
    struct File
    {
        const char *name;
        const char16_t *id;
    };
    // Each settings file is paired with the ID its GENERAL section must carry, checked by the same
    // loop.
    for (const File &f : {File{"Discounts.ini", u"Discounts280404"}, File{"Base.ini", u"Base280404"},
                          File{"TemplateConfig.ini", u"TemplateConfig280404"}, File{"initfactors.ini", u"initfactors"}}) {
        const QString path = dist(QStringLiteral("Progdata/de/") + QLatin1String(f.name));
        const QByteArray bytes = testing_support::readFile(path);
        // Only the first 64 bytes of the header a new IniFile writes are compared, so each file
        // must begin exactly as one the platform creates.
        EXPECT_TRUE(bytes.startsWith(platform::IniFile::newFileHeader().left(64))) << f.name;
        platform::IniFile ini;
        ASSERT_TRUE(ini.load(path)) << f.name;
        EXPECT_EQ(ini.value(u"GENERAL", u"ID"), QString::fromUtf16(f.id));
        EXPECT_EQ(ini.intValue(u"GENERAL", u"Version", 0), 1);
    }
    platform::IniFile prices;
    ASSERT_TRUE(prices.load(dist("Progdata/de/Discounts.ini")));
    // parseDoublePrefix reads the leading number of Tax; the value must be positive.
    EXPECT_GT(platform::parseDoublePrefix(prices.value(u"GENERAL", u"Tax")), 0.0);
    // The plug-ins' discount groups are known, so a fresh start asks for no factors.
    QStringList groups;
    // Builds "Producer;DiscountGroup" keys for DISCOUNT0 up to DISCOUNT(n-1); a missing
    // NrOfDiscounts gives 0 and an empty list, so the checks below would fail.
    for (int i = 0; i < prices.intValue(u"GENERAL", u"NrOfDiscounts", 0); ++i) {
        const QString section = QStringLiteral("DISCOUNT%1").arg(i);
        groups << prices.value(section, u"Producer") + u';' + prices.value(section, u"DiscountGroup");
    }
    const QStringList articles = lines(dist("PlugIns/Data/articles.csv"));
    ASSERT_FALSE(articles.isEmpty());
    const QStringList header = articles.front().split(u';');
    // Columns are located by header name, so their order in articles.csv may change without
    // affecting the test.
    const qsizetype producer = header.indexOf(u"$producer"), group = header.indexOf(u"$pricegroup"),
                    price = header.indexOf(u"$listprice");
    ASSERT_TRUE(producer >= 0 && group >= 0 && price >= 0);
    for (const QString &line : articles.mid(1)) {
        const QStringList fields = line.split(u';');
        // Skips rows too short for all three columns (for indices 2, 5 and 7, fewer than eight
        // fields), comment rows, and rows whose list price contains '-'.
        if (fields.size() <= std::max({producer, group, price}) || line.startsWith(u'#') || fields[price].contains(u'-'))
            continue;
        EXPECT_TRUE(groups.contains(fields[producer] + u';' + fields[group])) << line.toStdString();
    }
    // And the group that Handposten announces for orderable free positions.
    EXPECT_TRUE(groups.contains(u"Handposten;0"));
    platform::IniFile forms;
    ASSERT_TRUE(forms.load(dist("Progdata/de/TemplateConfig.ini")));
    // The loop below is fixed at four forms, so this count and that loop must change together.
    ASSERT_EQ(forms.intValue(u"GENERAL", u"NrOfTemplates", -1), 4);
    // The exports preselect the form laid out for them.
    EXPECT_EQ(forms.value(u"TEMPLATE3", u"Name"), u"Export");
    // Every configured form has its form file, a form of this format.
    for (int i = 0; i < 4; ++i) {
        // Builds TEMPLATE0 to TEMPLATE3; each TemplateIniPath is resolved relative to
        // Templates/de.
        const QString file = forms.value(platform::sformat(u"TEMPLATE%d", i), u"TemplateIniPath");
        platform::IniFile form;
        ASSERT_TRUE(form.load(dist(QStringLiteral("Templates/de/") + file))) << file.toStdString();
        EXPECT_EQ(form.value(u"GENERAL", u"ID"), u"Template280404");
        // Each form file must define more than three rows.
        EXPECT_GT(form.intValue(u"GENERAL", u"NrOfRows", 0), 3);
    }
    platform::IniFile general;
    ASSERT_TRUE(general.load(dist("Progdata/de/Base.ini")));
    EXPECT_EQ(general.intValue(u"COLUMNS2", u"Column2", 0), 48);
}

TEST(Installation, TheCatalogPlugInFindsItsCatalogAndSettingsBesideIt)
{
    // Only the presence of each plug-in file is checked, not its contents.
    for (const char *file : {"Varnex.so", "products.dat", "PluginVarnex.csv", "Data/articles.csv", "Data/designs.csv",
                             "changefunctions_de.txt"})
        EXPECT_TRUE(QFile::exists(dist(QStringLiteral("PlugIns/") + QLatin1String(file)))) << file;
    const QString path = dist(QStringLiteral("PlugIns/Varnex.ini"));
    EXPECT_TRUE(testing_support::readFile(path).startsWith(platform::IniFile::newFileHeader().left(64)));
    platform::IniFile settings;
    ASSERT_TRUE(settings.load(path));
    EXPECT_EQ(settings.value(u"GENERAL", u"ID"), u"Varnex280404");
    EXPECT_EQ(settings.intValue(u"GENERAL", u"Version", 0), 1);
    // The default programme and colour are a range-colour of the demo catalog's selection colours.
    const QString colour = settings.value(u"STANDARD", u"KFID");
    bool listed = false;
    for (const QString &line : lines(dist("PlugIns/Data/selectioncolours.csv")))
        listed = listed || line.startsWith(colour + u';');
    EXPECT_TRUE(listed) << colour.toStdString();
    // QImage is null when the file is missing or cannot be decoded.
    EXPECT_FALSE(QImage(dist(QStringLiteral("PlugIns/clickhere_de.bmp"))).isNull());
}

TEST(Installation, PicturesAndFolders)
{
    const QImage strip(dist("Resource/Bitmaps_de/toolbar.bmp"));
    EXPECT_EQ(strip.size(), QSize(240, 15));
    // The top-left pixel must be the grey (192, 192, 192).
    EXPECT_EQ(QColor(strip.pixel(0, 0)), QColor(192, 192, 192));  // the background the tool bar masks
    for (const char *name : {"icon_vat.bmp", "icon_vat_none.bmp", "icon_price_purchase.bmp",
                             "icon_price_selling.bmp", "icon_price_list.bmp", "icon_price_none.bmp"})
        EXPECT_EQ(QImage(dist(QStringLiteral("Resource/Bitmaps_de/") + QLatin1String(name))).size(), QSize(32, 16))
            << name;
    // Only existence is checked, so these folders may be empty.
    for (const char *folder : {"Projekte", "Templates/de", "PlugIns"})
        EXPECT_TRUE(QDir(dist(QLatin1String(folder))).exists()) << folder;
}

}  // namespace

TEST(Installation, TheFormDesignerStandsWhereTheMainProgramLooksForIt)
{
    // The main program starts the program named by branding string 14 from its own folder.
    const QFileInfo designer(dist(QStringLiteral("Formwerk")));
    // isExecutable depends on the file's permissions, so a copy without execute permission fails
    // even when the file is present.
    EXPECT_TRUE(designer.isFile());
    EXPECT_TRUE(designer.isExecutable());
}
