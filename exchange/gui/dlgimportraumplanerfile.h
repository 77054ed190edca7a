#pragma once
// "Zu importierende Datei auswaehlen" (dialog IDD_IMPORT_RAUMPLANER_FILE, key
// "DlgImportRaumplanerFile"): the Raumplaner file and the net price of a lamp
// connection. "Einfacher Import" writes every device line as a one-gang
// combination; "Definierbarer Import" first lets the user merge device lines
// into combinations (CDlgImportCombine). Both read the file again, append the
// positions to the active project through the host and have the host rebuild
// them. Enter does nothing; a failed step leaves the dialog open.

#include "exchange/gui/exchangedialog.h"
#include "exchange/importelektroplussettings.h"
#include "exchange/raumplanerroomlist.h"

struct HostFunctionTable;

class CDlgImportRaumplanerFile : public CExchangeDialog
{
    Q_OBJECT
public:
    // Reads the settings file of the environment's installation; `host` is
    // the table the positions go through and must outlive the dialog.
    CDlgImportRaumplanerFile(const ExportEnvironment &env, const HostFunctionTable *host, QWidget *parent = nullptr);

    void accept() override {}

    const CImportElektroplusSettings &Settings() const { return m_settings; }

protected:
    void OnInitDialog() override;

private:
    void OnSelectFile();
    void OnSimpleImport();
    void OnDefinableImport();
    // Reads and parses the file and takes the lamp price; false after a message.
    bool Prepare();
    bool ReadImportFile();

    const HostFunctionTable *m_host;
    CImportElektroplusSettings m_settings;
    CRaumplanerRoomList m_rooms;
    QString m_fileText;
};
