// The catalog plug-in Varnex.so of the default installation in the assembled
// program: it loads with its demo catalog without a message, its discount
// groups are known, the configurator saves a combination into the project,
// stored combinations of both programmes come back priced from a refresh and
// reopen in the configurator, a Raumplaner file (the installation's example
// among them) imports priced.
#include "../exportcommands.h"
#include "installation.h"

#include "core/functionregistry.h"
#include "core/gui/mainframe.h"
#include "core/gui/resources/commandids.h"
#include "exchange/gui/dlgimportraumplanerfile.h"
#include "exchange/gui/resources/exportids.h"
#include "core/gui/varnexexedoc.h"
#include "core/pricesettings.h"
#include "platform/testing/qtprinters.h"
#include "platform/testing/testfiles.h"
#include "plugin-interface/positioncontainer.h"
#include "plugin-interface/positionrecord.h"
#include "window/gui/projectdoctemplate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

using namespace testing_support;
using namespace Qt::StringLiterals;

namespace {

// KombinationData of a vertical combination with a frame: version 1, kind 1,
// vertical, the range-colours, n, then frame and inserts without extras or options.
QByteArray kombinationData(std::uint32_t rangeColour, std::uint32_t frame, const std::vector<std::uint32_t> &devices)
{
    CMemStream s;
    s.WriteDWord(1);
    s.WriteByte(1);
    s.WriteByte(0);
    s.WriteDWord(rangeColour);
    s.WriteDWord(rangeColour);
    s.WriteByte(std::uint32_t(devices.size()));
    std::vector<std::uint32_t> segments{frame};
    segments.insert(segments.end(), devices.begin(), devices.end());
    for (std::uint32_t device : segments) {
        s.WriteDWord(device);
        s.WriteDWord(0);
        s.WriteByte(0);
    }
    return QByteArray(reinterpret_cast<const char *>(s.GetData()), qsizetype(s.GetLength()));
}

class CatalogPlugIn : public ::testing::Test
{
protected:
    CatalogPlugIn()
    {
        // The plug-in folder of the default installation, catalog and settings included.
        const QString from = binaryPath(QStringLiteral("dist/PlugIns"));
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString target = installation.path(QStringLiteral("PlugIns")) + source.mid(from.size());
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(source, target);
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        }
        // The plug-in shows its messages in boxes of its own: each is recorded and closed.
        QObject::connect(&m_watch, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                boxes.append(box->text());
                box->done(QMessageBox::Ok);
            }
        });
        m_watch.start(20);
        t.app->SetDocumentTemplateFactory(CProjectDocTemplate::Factory());
        qputenv("VARNEX_TEST_SPLASH", "10");
        started = t.app->InitInstance();
    }
    ~CatalogPlugIn() override { t.app->ExitInstance(); }

    CProjectData &project() { return dynamic_cast<CVarnexExeDoc *>(t.app->Documents().ActiveDocument())->Project(); }
    PositionBody body(int index)
    {
        const CByteBuffer &b = project().GetPositions()[index].Container;
        CMemStream s;
        s.SetContent(b.GetData(), b.GetSize());
        PositionBody out;
        EXPECT_EQ(ReadPositionContainer(s, nullptr, &out, nullptr, nullptr), 1);
        return out;
    }
    // "Einfacher Import" of the file, through the project window's command.
    void importSimple(CVarnexExeDoc &document, const QString &file)
    {
        AttachImportCommand(*t.app, document);
        QTimer::singleShot(0, [file] {
            auto *dialog = qobject_cast<CDlgImportRaumplanerFile *>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            dialog->control<QLineEdit>(varnexexe::IDC_IMPORT_FILE)->setText(file);
            dialog->control<QAbstractButton>(varnexexe::IDC_IMPORT_SIMPLE)->click();
            // A refused file keeps the dialog open.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the import dialog stayed open";
                dialog->reject();
            }
        });
        t.app->MainFrame()->OnCommand(varnexexe::ID_IMPORT_RAUMPLANER);
    }
    // The project's positions as its plug-ins rebuilt them after an import:
    // titles as "T <text>", the others as "<plug-in> <quantity>", each valid
    // and, unless a title, complete and priced.
    static QStringList importedPositions(const CProjectData &data)
    {
        QStringList kinds;
        for (int i = 0; i < data.GetPositionCount(); ++i) {
            const CByteBuffer &bytes = data.GetPositions()[i].Container;
            CMemStream s;
            s.SetContent(bytes.GetData(), bytes.GetSize());
            PositionIds ids;
            PositionBody b;
            EXPECT_TRUE(ReadPositionContainer(s, &ids, &b, nullptr, nullptr)) << i;
            EXPECT_TRUE(data.GetPositions()[i].Valid) << i;
            if (ids.PlugInTyp == 2) {
                kinds.append(u"T "_s + b.Texts.value(0).Texts[0]);
                continue;
            }
            kinds.append(QString::number(ids.PlugInTyp) + u' ' + QString::number(b.Quantity));
            EXPECT_NE(b.State, std::uint32_t(POSSTATE_FAULTY)) << i;
            EXPECT_GT(b.Price, 0.0) << i;
        }
        return kinds;
    }
    static std::intptr_t host(HostCommand command, std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d)
    {
        return CFunctionRegistry::GetHostFunctionTable()->CallFunction(0, 0, std::intptr_t(command), a, b, c, d);
    }
    // Appends a stored combination without texts, as an import writes it.
    void addCombination(std::uint32_t rangeColour, std::uint32_t frame, const std::vector<std::uint32_t> &devices,
                        double quantity)
    {
        CPositionRecord record;
        record.SetIds(1, 1, 1);
        record.SetBody(POSFLAG_PRICED | POSFLAG_HAS_UNITS, POSSTATE_INCOMPLETE, 1, 0, 2, quantity, 0, 1, QString(), {},
                       {}, 0, QString());
        CMemStream privateData;
        const QByteArray data = kombinationData(rangeColour, frame, devices);
        privateData.SetContent(data.constData(), std::uint32_t(data.size()));
        CMemStream container;
        ASSERT_EQ(record.WriteContainer(container, &privateData), 1);
        ASSERT_EQ(host(HostCommand::AddPosition, 0, 0, std::intptr_t(container.GetData()), container.GetLength()), 0);
    }
    // Runs the callback while the next modal dialog's button with the text is clicked.
    // With VARNEX_SCREENSHOT_DIR set the dialog is saved as <screenshot>.png first.
    std::intptr_t callAndClick(PlugInCallbackId callback, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                               const QString &button, const QString &screenshot = QString())
    {
        QTimer::singleShot(0, [button, screenshot] {
            QWidget *dialog = QApplication::activeModalWidget();
            ASSERT_TRUE(dialog);
            const QString folder = qEnvironmentVariable("VARNEX_SCREENSHOT_DIR");
            if (!folder.isEmpty() && !screenshot.isEmpty()) {
                EXPECT_TRUE(dialog->grab().save(folder + u'/' + screenshot + QStringLiteral(".png")));
            }
            for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
                if (b->text() == button && b->isVisible()) {
                    b->click();
                    return;
                }
            ADD_FAILURE() << "no button " << button.toStdString();
            dialog->close();
        });
        return t.app->PlugIns().CallPlugIn(PlugInTyp::Catalog, callback, a, b, c, 0);
    }

    Installation installation{Installation::AnsweringBranding, Installation::NoPlugIns};
    TestApp t{installation};
    QStringList boxes;
    bool started = false;

private:
    QTimer m_watch;
};

TEST_F(CatalogPlugIn, LoadsWithItsCatalogWithoutAMessage)
{
    ASSERT_TRUE(started);
    for (const QString &text : t.prompt.texts)
        EXPECT_FALSE(text.contains(u"Varnex.so")) << text.toStdString();
    EXPECT_EQ(boxes, QStringList());
    // The demo producer's discount groups are in the default price settings: no price dialog at start.
    EXPECT_EQ(t.log.indexOf("dialog: price"), -1) << t.log.events.join(u'\n').toStdString();
    ASSERT_FALSE(t.app->PlugIns().GetPlugIns().empty());
    EXPECT_EQ(t.app->PlugIns().GetPlugIns().front().Banner, "Varnex");
    EXPECT_EQ(t.app->PlugIns().CallPlugIn(PlugInTyp::Catalog, PlugInCallbackId::QueryDelete), 3);
}

TEST_F(CatalogPlugIn, ConfiguratorSavesIntoTheProject)
{
    ASSERT_TRUE(started);
    EXPECT_EQ(callAndClick(PlugInCallbackId::NewFirstKind, 1, 0, 0, QStringLiteral("Speichern"),
                           QStringLiteral("configurator_installation")),
              0);
    ASSERT_EQ(project().GetPositionCount(), 1);
    const PositionBody saved = body(0);
    EXPECT_EQ(saved.Quantity, 1.0);
    // A new combination starts from the installation's defaults: 2 gangs, vertical, Linea reinweiss.
    ASSERT_FALSE(saved.Texts.isEmpty());
    EXPECT_EQ(saved.Texts[0].Texts[0], "Kombination 2-fach senkrecht");
    EXPECT_EQ(saved.State, std::uint32_t(POSSTATE_INCOMPLETE));
    EXPECT_EQ(boxes, QStringList());
}

TEST_F(CatalogPlugIn, StoredCombinationsOfBothProgrammesComeBackPricedAndReopen)
{
    ASSERT_TRUE(started);
    // Switch and telephone outlet in a 2-gang frame of each programme, as an import writes them.
    for (std::uint32_t rangeColour : {101u, 201u})
        addCombination(rangeColour, 10000002, {1001, 1030}, 3);
    ASSERT_EQ(host(HostCommand::RefreshPositions, 0, 0, 0, 0), 0);
    ASSERT_EQ(project().GetPositionCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const PositionBody b = body(i);
        EXPECT_EQ(b.State, std::uint32_t(POSSTATE_COMPLETE)) << i;
        EXPECT_GT(b.Price, 0.0) << i;
        EXPECT_EQ(b.Quantity, 3.0) << i;
        EXPECT_TRUE(project().GetPositions()[i].Valid) << i;
    }

    // The configurator reopens the stored combination and replaces it.
    const CByteBuffer stored = project().GetPositions()[1].Container;
    EXPECT_EQ(callAndClick(PlugInCallbackId::EditPosition, 1, std::intptr_t(stored.GetData()), stored.GetSize(),
                           QStringLiteral("Ersetzen"), QStringLiteral("configurator_edit")),
              0);
    ASSERT_EQ(project().GetPositionCount(), 2);
    EXPECT_EQ(body(1).State, std::uint32_t(POSSTATE_COMPLETE));
    EXPECT_EQ(body(1).Quantity, 3.0);
    EXPECT_EQ(boxes, QStringList());
}

TEST_F(CatalogPlugIn, RaumplanerImportIsPricedAndReopens)
{
    ASSERT_TRUE(started);
    auto *document = dynamic_cast<CVarnexExeDoc *>(t.app->Documents().ActiveDocument());
    ASSERT_TRUE(document);
    importSimple(*document, sourcePath(QStringLiteral("exchange/tests/data/raumplaner_ansi.xml")));
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(t.prompt.texts, QStringList());

    // Per room its title, then switches, sockets, antenna or telephone outlets as
    // combinations and the lamps as free positions.
    const QStringList expected = {u"T Wohnzimmer"_s, u"1 3"_s, u"1 6"_s, u"1 1"_s, u"3 2"_s,
                                  u"T Küche & Essen"_s, u"1 4"_s, u"1 6"_s, u"1 1"_s, u"3 1"_s, u"T Flur"_s};
    EXPECT_EQ(importedPositions(document->Project()), expected);
    EXPECT_EQ(document->Project().GetPositions()[1].Number, u"1.1"_s);

    const QString path = installation.path(QStringLiteral("Projekte/Import.spr"));
    ASSERT_TRUE(document->OnSaveDocument(path));
    t.fileDialogs.answer = path;
    t.app->MainFrame()->OnCommand(varnexexe::ID_FILE_OPEN);
    auto *reopened = dynamic_cast<CVarnexExeDoc *>(t.app->Documents().ActiveDocument());
    ASSERT_TRUE(reopened);
    ASSERT_NE(reopened, document);
    EXPECT_EQ(importedPositions(reopened->Project()), expected);
    EXPECT_EQ(reopened->Project().GetPositions()[1].Number, u"1.1"_s);
    EXPECT_EQ(boxes, QStringList());
}

TEST_F(CatalogPlugIn, TheInstallationsExampleRoomListImportsPriced)
{
    ASSERT_TRUE(started);
    auto *document = dynamic_cast<CVarnexExeDoc *>(t.app->Documents().ActiveDocument());
    ASSERT_TRUE(document);
    importSimple(*document, installation.path(QStringLiteral("Progdata/Beispiel-Raumplaner.xml")));
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(t.prompt.texts, QStringList());
    // Three rooms with every device kind the default import settings map.
    EXPECT_EQ(importedPositions(document->Project()),
              (QStringList{u"T Wohnzimmer"_s, u"1 2"_s, u"1 6"_s, u"1 1"_s, u"3 3"_s, u"T Küche"_s, u"1 2"_s,
                           u"1 8"_s, u"3 2"_s, u"T Arbeitszimmer"_s, u"1 1"_s, u"1 4"_s, u"1 1"_s, u"3 1"_s}));
}

TEST_F(CatalogPlugIn, FiveCombinationsMoveToTheOtherProgrammeInOneBulkChange)
{
    ASSERT_TRUE(started);
    const std::vector<std::vector<std::uint32_t>> rooms = {
        {1001}, {1001, 1020}, {1002, 1020}, {1020}, {1030, 1031}};
    const std::uint32_t frames[] = {10000001, 10000002, 10000002, 10000001, 10000002};
    for (std::size_t i = 0; i < rooms.size(); ++i)
        addCombination(101, frames[i], rooms[i], double(i + 1));
    ASSERT_EQ(host(HostCommand::RefreshPositions, 0, 0, 0, 0), 0);
    std::vector<double> linea;
    for (int i = 0; i < 5; ++i)
        linea.push_back(body(i).Price);

    // "Programm und Farbe aendern": Quadra for all positions, run once, then closed.
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), u"Programm und Farbe aendern"_s);
        // The programme is the first of the dialog's lists.
        auto *programme = dialog->findChildren<QComboBox *>().value(0);
        ASSERT_TRUE(programme);
        ASSERT_EQ(programme->itemText(1), u"Quadra (eckig)"_s);
        programme->setCurrentIndex(1);
        emit programme->activated(1);
        for (const QString &text : {u"Alle Positionen des Projekts"_s, u"Ausfuehren"_s, u"Schliessen"_s})
            for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
                if (b->text() == text)
                    b->click();
    });
    EXPECT_EQ(t.app->PlugIns().CallPlugIn(PlugInTyp::Catalog, PlugInCallbackId::ChangeRangeColor, 0, 0, 0, 0), 0);
    EXPECT_EQ(boxes, QStringList());

    auto check = [&](CProjectData &data, std::uint32_t state) {
        ASSERT_EQ(data.GetPositionCount(), 5);
        for (int i = 0; i < 5; ++i) {
            const CByteBuffer &bytes = data.GetPositions()[i].Container;
            CMemStream s;
            s.SetContent(bytes.GetData(), bytes.GetSize());
            PositionBody b;
            ASSERT_EQ(ReadPositionContainer(s, nullptr, &b, nullptr, nullptr), 1);
            QStringList lines;
            for (const PositionText &text : b.Texts)
                lines << text.Texts[0];
            // Quadra's covers and frames ("QD ..."), none of Linea's ("LN ...").
            EXPECT_TRUE(lines.join(u'|').contains(u"QD "_s)) << lines.join(u'|').toStdString();
            EXPECT_FALSE(lines.join(u'|').contains(u"LN "_s)) << lines.join(u'|').toStdString();
            // Options the new programme set by itself leave a position "Geaendert" until confirmed.
            if (state == POSSTATE_COMPLETE) {
                EXPECT_EQ(b.State, state) << i;
            } else {
                EXPECT_NE(b.State, std::uint32_t(POSSTATE_FAULTY)) << i;
            }
            EXPECT_EQ(b.Quantity, double(i + 1)) << i;
            EXPECT_GT(b.Price, 0.0) << i;
            EXPECT_NE(b.Price, linea[std::size_t(i)]) << i;
            EXPECT_EQ(data.GetPositions()[i].Number, QString::number(i + 1)) << i;
        }
    };
    auto *document = dynamic_cast<CVarnexExeDoc *>(t.app->Documents().ActiveDocument());
    ASSERT_TRUE(document);
    check(document->Project(), POSSTATE_INCOMPLETE);

    EXPECT_EQ(callAndClick(PlugInCallbackId::AckChanges, 0, 0, 0, QStringLiteral("Ja"), QStringLiteral("ackchanges")), 0);
    check(document->Project(), POSSTATE_COMPLETE);

    const QString path = installation.path(QStringLiteral("Projekte/Quadra.spr"));
    ASSERT_TRUE(document->OnSaveDocument(path));
    t.fileDialogs.answer = path;
    t.app->MainFrame()->OnCommand(varnexexe::ID_FILE_OPEN);
    auto *reopened = dynamic_cast<CVarnexExeDoc *>(t.app->Documents().ActiveDocument());
    ASSERT_TRUE(reopened);
    ASSERT_NE(reopened, document);
    check(reopened->Project(), POSSTATE_COMPLETE);
    EXPECT_EQ(boxes, QStringList());
}

}  // namespace
