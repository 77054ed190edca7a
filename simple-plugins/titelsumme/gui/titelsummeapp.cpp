/*
 * Connects Titelsumme's host callbacks to the frame helpers. Callback 1 asks for title or title
 * sum and hands on to OnNewTitle or OnNewTitleSum, which callbacks 20 and 21 also reach directly.
 * Titles go through CDlgTitle and SaveTitle, while title sums are built without a dialog by
 * SaveTitelsumme. Edit and refresh accept both kinds, and deletion is always allowed.
 */
#include "simple-plugins/titelsumme/gui/titelsummeapp.h"

#include "simple-plugins/frame/membercallback.h"
#include "simple-plugins/titelsumme/gui/dlgtitle.h"
#include "simple-plugins/titelsumme/gui/dlgtitleselect.h"

namespace titelsumme {

namespace {

constexpr char16_t kBanner[] = u"KVT TitelSumme-PlugIn V1.0";

// The place the program-fault box names for a failed start.
const QString kSource = QStringLiteral("Titelsumme");
constexpr int kInitFailedLine = 458;

}  // namespace

// As in Textzeile, the base gets m_exe before it is constructed and may only keep a reference to
// it.
CTitelsummeApp::CTitelsummeApp()
    : CPlugInWindowApp(QStringLiteral("Titelsumme"), PlugInTyp::Title, kBanner, 0, m_exe), m_exe(*this)
{
}

std::vector<std::pair<PlugInCallbackId, PlugInFunction>> CTitelsummeApp::Callbacks() const
{
    return {{PlugInCallbackId::NewPosition, MemberCallback<&CTitelsummeApp::OnNewPosition, App>},
            {PlugInCallbackId::EditPosition, MemberCallback<&CTitelsummeApp::OnEditPosition, App>},
            {PlugInCallbackId::QueryDelete, AllowDeleteCallback},
            {PlugInCallbackId::RefreshPosition, MemberCallback<&CTitelsummeApp::OnRefreshPosition, App>},
            {PlugInCallbackId::NewFirstKind, MemberCallback<&CTitelsummeApp::OnNewTitle, App>},
            {PlugInCallbackId::NewSecondKind, MemberCallback<&CTitelsummeApp::OnNewTitleSum, App>}};
}

QString CTitelsummeApp::ErrorMessageFallback() const
{
    return QStringLiteral("Error: try CTitelsummeApp::ErrorMessage");
}

void CTitelsummeApp::OnInitFailed()
{
    ErrorMessage(kSource, kInitFailedLine);
}

std::intptr_t CTitelsummeApp::OnNewPosition(std::intptr_t mode, std::intptr_t index, std::intptr_t typedNumber)
{
    // A mode the host cannot mean opens no dialog, not even the choice.
    if (mode != CExeFunctions::Append && mode != CExeFunctions::Insert)
        return 1;
    CDlgTitleSelect choice(*this);
    // Closing the choice, or any answer but the two buttons, gives the host 2 and creates nothing.
    switch (choice.exec()) {
    case CDlgTitleSelect::Title:
        return OnNewTitle(mode, index, typedNumber);
    case CDlgTitleSelect::TitleSum:
        return OnNewTitleSum(mode, index);
    default:
        return 2;
    }
}

std::intptr_t CTitelsummeApp::OnNewTitle(std::intptr_t mode, std::intptr_t index, std::intptr_t typedNumber)
{
    return NewPosition(mode, index, typedNumber, [this] {
        // A new title starts at level 1, with m_exe's preset number, if there is one, as its
        // manual number.
        return RunTitleDialog(QString(), 1, m_exe.HasPresetNumber, m_exe.PresetNumber);
    });
}

std::intptr_t CTitelsummeApp::OnNewTitleSum(std::intptr_t mode, std::intptr_t index)
{
    // A title sum has no dialog and no typed number.
    return NewPosition(mode, index, 0, [this] { return std::intptr_t(m_exe.SaveTitelsumme(nullptr) == 1 ? 0 : 1); });
}

std::intptr_t CTitelsummeApp::OnEditPosition(std::intptr_t index, std::intptr_t container, std::intptr_t size)
{
    // Both kinds are accepted. A title sum answers 0 at once, and a title whose private data
    // cannot be read answers 1 without a dialog.
    return EditPosition(index, container, size, {CExeFunctions::kTitle, CExeFunctions::kTitleSum},
                        [this](OwnPosition &position) {
                            // A title sum follows its title by itself.
                            if (position.Ids.PlugInPositionID == CExeFunctions::kTitleSum)
                                return std::intptr_t(0);
                            QString text;
                            int level = 0;
                            if (!CExeFunctions::ReadTitleData(position.PrivateData, text, level))
                                return std::intptr_t(1);
                            return RunTitleDialog(text, level, position.Body.ManualNumberFlag != 0,
                                                  position.Body.ManualNumber);
                        });
}

std::intptr_t CTitelsummeApp::OnRefreshPosition(std::intptr_t index, std::intptr_t addressVariable,
                                                std::intptr_t sizeVariable)
{
    // Titles are rebuilt from their private data and sums from the positions before them, both
    // into the host's stream.
    return RefreshPosition(index, addressVariable, sizeVariable, {CExeFunctions::kTitle, CExeFunctions::kTitleSum},
                           [this](OwnPosition &position, CMemStream &output) { return m_exe.Refresh(position, output); });
}

std::intptr_t CTitelsummeApp::RunTitleDialog(const QString &text, int level, bool manualNumberFlag,
                                             const QString &manualNumber)
{
    // The fields are set before RunAndSave so OnInitDialog shows them; SaveTitle then takes the
    // edited fields with a null stream and stores as Mode says.
    CDlgTitle dialog(*this);
    dialog.m_text = text;
    dialog.m_level = level;
    dialog.m_manualNumberFlag = manualNumberFlag;
    dialog.m_manualNumber = manualNumber;
    return RunAndSave(dialog, [&] {
        return m_exe.SaveTitle(dialog.m_text, dialog.m_level, nullptr, dialog.m_manualNumberFlag,
                               dialog.m_manualNumber) == 1;
    });
}

CTitelsummeApp &App()
{
    // It is built on the first call and shared by every member callback through App.
    static CTitelsummeApp app;
    return app;
}

}  // namespace titelsumme
