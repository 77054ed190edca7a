// The user guide names the program's elements as the program shows them.
// Every text the guide quotes („…“) is
// - a text of the default installation's modules (the main program, the
//   branding module, the four plug-ins): a string, a dialog caption, the text
//   of a label, button or box, a menu item; as the screen shows it, without
//   mnemonic "&" and the shortcut after a tab, a word broken at a line end
//   read whole, a label's closing ":" or "=" left out at will; or a text of
//   the translation table;
// - the name of a configured form or of a column one gives the exports;
// - the name of a file or folder of the installation, or a value of the XML
//   files the guide explains (the Raumplaner example and the import
//   settings);
// - one of the few sample values below.
// A quoted path („Projekt“ / „Exportieren“) that begins with a menu of the
// menu bar is a path of the program's menus.
#include "exchange/exportpipeline.h"

#include "core/appcontext.h"
#include "core/generalsettings.h"
#include "core/pricesettings.h"
#include "core/projectdata.h"
#include "platform/inifile.h"
#include "platform/resourcemodule.h"
#include "platform/stringformat.h"
#include "platform/testing/scriptedprompt.h"
#include "platform/testing/testfiles.h"
#include "platform/textcodec.h"
#include "print/formtemplate.h"

#include <QDirIterator>
#include <QLibrary>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Texts the guide quotes as examples of what the user types.
const QStringList kSampleValues = {
    // A text line the user writes.
    QStringLiteral("Leitungen unter Putz, Schlitze bauseits"),
};

QString dist(const QString &relative)
{
    return testing_support::binaryPath(QStringLiteral("dist/") + relative);
}

// A resource text as the screen shows it: "&" marks the mnemonic ("&&" is
// one "&"), a tab leads the shortcut of a menu item.
QString shown(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size() && text[i] != u'\t'; ++i) {
        if (text[i] == u'&' && ++i == text.size())
            break;
        out += text[i];
    }
    return out;
}

class ProgramNames
{
public:
    // Every way of naming `text`: each of its lines and all of them read on.
    void addText(const QString &text)
    {
        QString joined;
        for (const QString &raw : shown(text).split(u'\n')) {
            const QString line = raw.simplified();
            add(line);
            if (joined.endsWith(u'-') && !line.isEmpty() && line[0].isLower())
                joined.chop(1);
            else
                joined += u' ';
            joined += line;
        }
        add(joined.simplified());
    }

    void addMenu(const std::vector<platform::MenuItemTemplate> &items, const QStringList &path = {})
    {
        for (const platform::MenuItemTemplate &item : items) {
            if (item.kind == platform::MenuItemTemplate::Separator)
                continue;
            addText(item.text);
            const QStringList itemPath = path + QStringList{shown(item.text).simplified()};
            m_menuPaths.insert(itemPath.join(u'\n'));
            if (path.isEmpty() && item.kind == platform::MenuItemTemplate::Popup && !itemPath[0].isEmpty())
                m_menuBar.insert(itemPath[0]);
            addMenu(item.items, itemPath);
        }
    }

    // Strings, dialogs and menus of a module, asked id by id (ids run from 0
    // to 65535); false when the module has none.
    bool addModule(const QString &name)
    {
        const platform::ResourceModule module(name);
        if (!module.builtinErrors().isEmpty())
            return false;
        bool any = false;
        for (int id = 0; id <= 65535; ++id) {
            if (module.hasString(id)) {
                addText(module.string(id));
                any = true;
            }
            if (const platform::DialogTemplate *dialog = module.dialog(id)) {
                addText(dialog->caption);
                for (const platform::ControlTemplate &control : dialog->controls)
                    if (shows(control.kind))
                        addText(control.text);
                any = true;
            }
            if (const platform::MenuTemplate *menu = module.menu(id)) {
                addMenu(menu->items);
                any = true;
            }
        }
        return any;
    }

    bool contains(const QString &name) const { return m_names.contains(name); }
    bool isMenuBarTitle(const QString &name) const { return m_menuBar.contains(name); }
    bool isMenuPath(const QStringList &path) const { return m_menuPaths.contains(path.join(u'\n')); }

private:
    static bool shows(platform::ControlKind kind)
    {
        using K = platform::ControlKind;
        return kind == K::Static || kind == K::GroupBox || kind == K::Button || kind == K::CheckBox ||
               kind == K::Radio;
    }

    void add(QString name)
    {
        if (name.isEmpty())
            return;
        m_names.insert(name);
        while (name.endsWith(u':') || name.endsWith(u'=')) {
            name.chop(1);
            name = name.trimmed();
            m_names.insert(name);
        }
    }

    QSet<QString> m_names;
    QSet<QString> m_menuPaths;  // item texts of each path, joined by line feeds
    QSet<QString> m_menuBar;
};

// The German texts of the installation's translation table.
QStringList translationTexts()
{
    QStringList texts;
    qsizetype column = -1;
    for (const QString &line : QString::fromUtf8(testing_support::readFile(dist("Resource/translation.csv"))).split(u'\n')) {
        const QStringList fields = line.trimmed().split(u';');
        if (line.startsWith(u'$'))
            column = fields.indexOf(u"$text_de");
        else if (column >= 0 && column < fields.size() && !line.startsWith(u'#'))
            texts << QString(fields[column]).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    }
    return texts;
}

// The names of the configured forms and of the columns of their form files.
QStringList formNames()
{
    platform::ScriptedPrompt prompt;
    platform::IniFile forms;
    EXPECT_TRUE(forms.load(dist("Progdata/de/TemplateConfig.ini")));
    const CAppContext context;
    const CProjectData project;
    const CPriceSettings prices(context);
    const CGeneralSettings general(context);
    QStringList names;
    for (int i = 0; i < forms.intValue(u"GENERAL", u"NrOfTemplates", 0); ++i) {
        const QString section = platform::sformat(u"TEMPLATE%d", i);
        names << forms.value(section, u"Name");
        CFormTemplate form;
        EXPECT_TRUE(form.Read(dist(QStringLiteral("Templates/de/") + forms.value(section, u"TemplateIniPath"))));
        CExportPipeline pipeline(project, prices, general);
        pipeline.SetForm(FormEntry{}, form);
        for (const ExportColumn &column : pipeline.Columns())
            names << column.Name;
    }
    EXPECT_TRUE(prompt.texts.isEmpty()) << prompt.texts.join(u'|').toStdString();
    return names;
}

// The files and folders of the installation, and the values of its XML files.
QStringList installationNames()
{
    QStringList names;
    static const QRegularExpression value(QStringLiteral("=\"([^\"]*)\""));
    QDirIterator it(dist(QString()), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        names << file.fileName();
        if (file.suffix() != u"xml")
            continue;
        const QString xml = platform::fromWindows1252(testing_support::readFile(file.filePath()));
        for (const QRegularExpressionMatch &match : value.globalMatch(xml))
            names << match.captured(1);
    }
    return names;
}

// The quoted texts of the guide in order, those joined by " / " as one path.
QList<QStringList> guideQuotes()
{
    const QString html = QString::fromUtf8(
        testing_support::readFile(testing_support::sourcePath(QStringLiteral("data/help/Benutzerhandbuch.html"))));
    const QString text = QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
    static const QRegularExpression quote(QStringLiteral("„([^“]*)“"));
    static const QRegularExpression pathStep(QStringLiteral("^ ?/ ?$"));
    QList<QStringList> quotes;
    qsizetype end = -1;
    for (const QRegularExpressionMatch &match : quote.globalMatch(text)) {
        const QString quoted = match.captured(1).simplified();
        if (end >= 0 && pathStep.match(text.mid(end, match.capturedStart() - end)).hasMatch())
            quotes.last() << quoted;
        else
            quotes << QStringList{quoted};
        end = match.capturedEnd();
    }
    return quotes;
}

class UserGuide : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The plug-ins and the branding module bring their resources along.
        for (const char *file : {"VarnexExe.so", "PlugIns/Varnex.so", "PlugIns/Titelsumme.so",
                                 "PlugIns/Handposten.so", "PlugIns/Textzeile.so"}) {
            auto library = std::make_unique<QLibrary>(dist(QLatin1String(file)));
            ASSERT_TRUE(library->load()) << library->errorString().toStdString();
            libraries().push_back(std::move(library));
        }
    }

    // Loaded for the whole run: their resources leave with them.
    static std::vector<std::unique_ptr<QLibrary>> &libraries()
    {
        static std::vector<std::unique_ptr<QLibrary>> loaded;
        return loaded;
    }

    void SetUp() override
    {
        for (const char *module : {"VarnexExe", "Branding", "Varnex", "Titelsumme", "Handposten", "Textzeile"})
            ASSERT_TRUE(program.addModule(QLatin1String(module))) << module;
        for (const QString &text : translationTexts())
            program.addText(text);
        others << kSampleValues << formNames() << installationNames();
    }

    bool known(const QString &name) const { return program.contains(name) || others.contains(name); }

    ProgramNames program;
    QStringList others;
};

TEST_F(UserGuide, QuotesOnlyWhatTheProgramShows)
{
    const QList<QStringList> quotes = guideQuotes();
    ASSERT_GT(quotes.size(), 100);
    QStringList unknown;
    for (const QStringList &path : quotes)
        for (const QString &name : path)
            if (!known(name))
                unknown << name;
    unknown.removeDuplicates();
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join(u" | ").toStdString();
}

TEST_F(UserGuide, QuotedMenuPathsAreMenuPaths)
{
    QStringList wrong;
    int paths = 0;
    for (const QStringList &path : guideQuotes()) {
        if (path.size() < 2 || !program.isMenuBarTitle(path[0]))
            continue;
        ++paths;
        if (!program.isMenuPath(path))
            wrong << path.join(u" / ");
    }
    EXPECT_GT(paths, 10);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u" | ").toStdString();
}

}  // namespace
