/*
 * Connects Textzeile's host callbacks to the frame helpers. New and edit both end in RunDialog,
 * which opens CDlgText and stores the text through m_exe on OK. Refresh rebuilds a stored line
 * through m_exe.Refresh without a dialog, and deletion is always allowed. The member callbacks
 * reach the one application object through App().
 */
#include "simple-plugins/textzeile/gui/textzeileapp.h"

#include "simple-plugins/frame/membercallback.h"
#include "simple-plugins/textzeile/gui/dlgtext.h"

#include "plugin-interface/stringdata.h"

namespace textzeile {

namespace {

constexpr char16_t kBanner[] = u"Textzeile-PlugIn V1.0";

// The places the program-fault box names for a failed start.
const QString kSource = QStringLiteral("Textzeile");
constexpr int kInitFailedLine = 112;
constexpr int kLoadFailedLine = 191;

}  // namespace

// Members are built after the base, so the base receives m_exe before m_exe exists and may only
// keep a reference to it here.
CTextZeileApp::CTextZeileApp()
    : CPlugInWindowApp(QStringLiteral("Textzeile"), PlugInTyp::TextLine, kBanner, 0, m_exe), m_exe(*this)
{
}

std::vector<std::pair<PlugInCallbackId, PlugInFunction>> CTextZeileApp::Callbacks() const
{
    return {{PlugInCallbackId::NewPosition, MemberCallback<&CTextZeileApp::OnNewPosition, App>},
            {PlugInCallbackId::EditPosition, MemberCallback<&CTextZeileApp::OnEditPosition, App>},
            {PlugInCallbackId::QueryDelete, AllowDeleteCallback},
            {PlugInCallbackId::RefreshPosition, MemberCallback<&CTextZeileApp::OnRefreshPosition, App>}};
}

QString CTextZeileApp::ErrorMessageFallback() const
{
    return QStringLiteral("Error: try CTextZeileApp::ErrorMessage");
}

void CTextZeileApp::OnInitFailed()
{
    ErrorMessage(kSource, kInitFailedLine);
}

void CTextZeileApp::OnLoadFailed()
{
    ErrorMessage(kSource, kLoadFailedLine);
}

std::intptr_t CTextZeileApp::OnNewPosition(std::intptr_t mode, std::intptr_t index)
{
    // Text lines take no typed number.
    return NewPosition(mode, index, 0, [this] { return RunDialog(QString()); });
}

std::intptr_t CTextZeileApp::OnEditPosition(std::intptr_t index, std::intptr_t container, std::intptr_t size)
{
    // Only positions of kind kTextLine are edited; private data that cannot be read answers 1
    // without opening the dialog.
    return EditPosition(index, container, size, {CExeFunctions::kTextLine}, [this](OwnPosition &position) {
        QString text;
        if (!ReadStringData(position.PrivateData, text))
            return std::intptr_t(1);
        return RunDialog(text);
    });
}

std::intptr_t CTextZeileApp::OnRefreshPosition(std::intptr_t index, std::intptr_t addressVariable,
                                               std::intptr_t sizeVariable)
{
    return RefreshPosition(index, addressVariable, sizeVariable, {CExeFunctions::kTextLine},
                           [this](OwnPosition &position, CMemStream &output) { return m_exe.Refresh(position, output); });
}

std::intptr_t CTextZeileApp::RunDialog(const QString &text)
{
    CDlgText dialog(*this);
    dialog.m_text = text;
    // A null stream makes SaveTextzeile store as Mode says, and only its result 1 counts as saved.
    return RunAndSave(dialog, [&] { return m_exe.SaveTextzeile(dialog.m_text, nullptr) == 1; });
}

CTextZeileApp &App()
{
    // A function-local static: it is built on the first call and shared by every member callback.
    static CTextZeileApp app;
    return app;
}

}  // namespace textzeile
