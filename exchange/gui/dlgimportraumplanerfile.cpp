/*
 * Collects the Raumplaner file and the lamp price and starts one of the two imports. Prepare reads
 * and parses the file into m_rooms and takes the lamp price into m_settings. The simple import
 * writes the parsed rooms straight through the host and closes. The definable import hands the
 * same rooms to CDlgImportCombine, which writes them on its own OK.
 */
#include "exchange/gui/dlgimportraumplanerfile.h"

#include "exchange/gui/dlgimportcombine.h"
#include "exchange/gui/resources/exportids.h"
#include "exchange/raumplanerimport.h"

#include "platform/gui/filedialogs.h"
#include "platform/gui/templatedialog.h"
#include "platform/stringformat.h"

#include <QAbstractButton>
#include <QLineEdit>

CDlgImportRaumplanerFile::CDlgImportRaumplanerFile(const ExportEnvironment &env, const HostFunctionTable *host,
                                                   QWidget *parent)
    : CExchangeDialog(env, varnexexe::IDD_IMPORT_RAUMPLANER_FILE, QStringLiteral("DlgImportRaumplanerFile"), parent),
      m_host(host), m_settings(CImportElektroplusSettings::DefaultPath(env.Context))
{
    // Each button is tied to its handler once, here in the constructor.
    const std::pair<int, void (CDlgImportRaumplanerFile::*)()> buttons[] = {
        {varnexexe::IDC_IMPORT_SELECT_FILE, &CDlgImportRaumplanerFile::OnSelectFile},
        {varnexexe::IDC_IMPORT_SIMPLE, &CDlgImportRaumplanerFile::OnSimpleImport},
        {varnexexe::IDC_IMPORT_DEFINABLE, &CDlgImportRaumplanerFile::OnDefinableImport},
    };
    for (const auto &[id, handler] : buttons)
        if (auto *button = control<QAbstractButton>(id))
            connect(button, &QAbstractButton::clicked, this, handler);
}

void CDlgImportRaumplanerFile::OnInitDialog()
{
    // The field starts with the settings' lamp price at two decimals.
    if (auto *price = control<QLineEdit>(varnexexe::IDC_IMPORT_LAMP_PRICE))
        price->setText(platform::formatFixed(m_settings.LampPrice, 2));
}

void CDlgImportRaumplanerFile::OnSelectFile()
{
    QString path = platform::fileDialogs().getOpenFileName(
        Environment().Owner, QString(), QString(), QStringLiteral("XML-Datei (*.xml);;Alle Dateien (*.*)"));
    if (path.isEmpty())
        return;
    if (auto *edit = control<QLineEdit>(varnexexe::IDC_IMPORT_FILE))
        edit->setText(path);
}

bool CDlgImportRaumplanerFile::ReadImportFile()
{
    auto *edit = control<QLineEdit>(varnexexe::IDC_IMPORT_FILE);
    // Without the edit, an empty path is passed and LoadFileText decides the outcome.
    return CImportElektroplusSettings::LoadFileText(edit ? edit->text() : QString(), m_fileText);
}

bool CDlgImportRaumplanerFile::Prepare()
{
    // Each import reads and parses the file again, so the file is taken as it is at the moment of
    // the click.
    if (!ReadImportFile() || !m_rooms.ParseXml(m_fileText))
        return false;
    auto *edit = control<QLineEdit>(varnexexe::IDC_IMPORT_LAMP_PRICE);
    const std::optional<double> price = CRaumplanerImport::ParseLampPrice(edit ? edit->text() : QString());
    if (!price) {
        // A refused price selects the field for retyping, and m_settings keeps its previous price.
        if (edit)
            platform::selectForRetyping(*edit);
        return false;
    }
    m_settings.LampPrice = *price;
    return true;
}

void CDlgImportRaumplanerFile::OnSimpleImport()
{
    if (!Prepare())
        return;
    CRaumplanerImport::WriteRooms(m_rooms.Rooms(), m_settings, m_host, false);
    // The simple import closes with result 1; the definable import below closes with 0.
    done(1);
}

void CDlgImportRaumplanerFile::OnDefinableImport()
{
    if (!Prepare())
        return;
    CDlgImportCombine combine(Environment(), m_settings, m_rooms.Rooms(), m_host, this);
    // Cancelling the combine dialog writes nothing and leaves this dialog open for another try.
    if (combine.exec() == 1)
        done(0);
}
