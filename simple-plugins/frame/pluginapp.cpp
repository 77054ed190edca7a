/*
 * Implements the application object shared by the simple plug-ins. It answers info requests and
 * stores the host table in the exe object. It registers the derived class's callbacks, translates
 * through the host and builds its resources lazily with an optional language bundle. The new, edit
 * and refresh shapes first set the exe object's mode and index. Edit and refresh then parse the
 * host's container as one of the library's own positions. Only then do they run the library's
 * dialog or rebuild, answering 0 done, 1 failed or 2 cancelled.
 */
#include "simple-plugins/frame/pluginapp.h"

#include "simple-plugins/frame/exefunctionsbase.h"

#include "platform/prompt.h"
#include "platform/resourcemodule.h"
#include "platform/stringformat.h"
#include "plugin-interface/positioncontainer.h"
#include "plugin-interface/positionrecord.h"

#include <QFileInfo>

CPlugInApp::CPlugInApp(const QString &moduleName, PlugInTyp typ, const char16_t *banner, std::intptr_t flags,
                       CExeFunctionsBase &exe)
    : m_moduleName(moduleName), m_info{kPlugInInfoVersion, std::intptr_t(typ), 1, banner, flags, 0}, m_exe(&exe)
{
}

CPlugInApp::~CPlugInApp() = default;

platform::ResourceModule &CPlugInApp::Module() const
{
    // Created at the first call from either Resources or InitInstance; the pointer is mutable so
    // that const getters can build it.
    if (!m_resources)
        m_resources = std::make_unique<platform::ResourceModule>(m_moduleName);
    return *m_resources;
}

const platform::ResourceModule &CPlugInApp::Resources() const
{
    return Module();
}

bool CPlugInApp::InitInstance(const QString &libraryPath)
{
    try {
        const QFileInfo library(libraryPath);
        // For "/opt/x/libfoo.so" this names "/opt/x/libfoo.lng".
        const QString bundle = library.absolutePath() + u'/' + library.completeBaseName() + QStringLiteral(".lng");
        // Without a bundle the built-in texts and the system colours serve.
        if (QFileInfo::exists(bundle) && Module().loadLanguageBundle(bundle))
            OnLanguageBundleLoaded(Module());
        return true;
    } catch (...) {
        // No exception leaves the start: OnInitFailed reports it and the result is false.
        OnInitFailed();
        return false;
    }
}

const PlugInInfoBlock *CPlugInApp::Info(std::intptr_t request) const
{
    return request == 0 || request == 1 ? &m_info : nullptr;
}

std::intptr_t CPlugInApp::Load(const HostFunctionTable *host)
{
    // The table is kept even when it is null, so Host and Translate see what the host handed in;
    // without a table or a register function, registration is skipped.
    m_exe->Host = host;
    try {
        if (host && host->RegisterFunction) {
            // Each callback is registered under the info block's plug-in type and sub-id.
            for (const auto &[id, callback] : Callbacks())
                host->RegisterFunction(m_info.PlugInTyp, m_info.SubId, std::intptr_t(id), callback);
        }
        OnLoaded();
    } catch (...) {
        OnLoadFailed();
        return 1;
    }
    return 0;
}

const HostFunctionTable *CPlugInApp::Host() const
{
    return m_exe->Host;
}

QString CPlugInApp::Translate(const QString &text, const QString &section) const
{
    return CPositionRecord::TranslateText(text, section, m_exe->Host);
}

QString CPlugInApp::GetString(int id) const
{
    return Translate(Resources().string(id), QStringLiteral("String"));
}

void CPlugInApp::ErrorMessage(const QString &source, int line) const
{
    try {
        // If formatting or showing throws, the derived fallback text is shown without an icon.
        platform::showMessage(platform::sformat(u"Error: File:%s, Line:%d", source, line), platform::PromptIcon::Error);
    } catch (...) {
        platform::showMessage(ErrorMessageFallback(), platform::PromptIcon::None);
    }
}

std::intptr_t CPlugInApp::NewPosition(std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                      const std::function<std::intptr_t()> &run)
{
    // Only modes 1 and 2 are accepted; any other mode answers 1 before any state changes.
    if (a != CExeFunctionsBase::Append && a != CExeFunctionsBase::Insert)
        return 1;
    m_exe->Mode = int(a);
    m_exe->Index = b;
    m_exe->SetPresetNumber(c);
    return run();
}

std::unique_ptr<OwnPosition> CPlugInApp::ParseOwnPosition(std::intptr_t data, std::intptr_t size,
                                                          std::initializer_list<std::uint32_t> kinds) const
{
    // A zero address, or a block IsValidBlock refuses, is rejected before anything is copied into
    // the stream.
    if (data == 0 || !IsValidBlock(data, size))
        return nullptr;
    CMemStream container;
    if (!container.SetContent(reinterpret_cast<const void *>(data), std::uint32_t(size)))
        return nullptr;
    auto position = std::make_unique<OwnPosition>();
    if (!ReadPositionContainer(container, &position->Ids, &position->Body, &position->PrivateData, &position->Units))
        return nullptr;
    // A container of another plug-in type, or of a kind not in `kinds`, is not this library's, so
    // the result is null although it parsed.
    if (position->Ids.PlugInTyp != std::uint32_t(m_info.PlugInTyp) ||
        std::find(kinds.begin(), kinds.end(), position->Ids.PlugInPositionID) == kinds.end())
        return nullptr;
    return position;
}

std::intptr_t CPlugInApp::EditPosition(std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                       std::initializer_list<std::uint32_t> kinds,
                                       const std::function<std::intptr_t(OwnPosition &)> &run)
{
    // A missing container answers 1 before the mode and index change.
    if (b == 0)
        return 1;
    // Mode and index are set before parsing, so they stay set even when the parse fails.
    m_exe->Index = a;
    m_exe->Mode = CExeFunctionsBase::Replace;
    const std::unique_ptr<OwnPosition> position = ParseOwnPosition(b, c, kinds);
    return position ? run(*position) : 1;
}

std::intptr_t CPlugInApp::RefreshPosition(std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                          std::initializer_list<std::uint32_t> kinds,
                                          const std::function<bool(OwnPosition &, CMemStream &)> &rebuild)
{
    if (b == 0 || c == 0)
        return 1;
    // `b` and `c` point at the host's variables; they are read here and overwritten only on
    // success.
    auto &address = *reinterpret_cast<std::intptr_t *>(b);
    auto &size = *reinterpret_cast<PlugInSize *>(c);
    if (address == 0 || size == 0)
        return 1;
    m_exe->Index = a;
    m_exe->Mode = CExeFunctionsBase::IntoStream;
    const std::unique_ptr<OwnPosition> position = ParseOwnPosition(address, size, kinds);
    if (!position)
        return 1;
    CMemStream output;
    // The new container is copied into the object's own buffer, which lives on after the call so
    // the host can read it. The next refresh overwrites it, and a failed rebuild or copy answers 1
    // with the host's variables untouched.
    if (!rebuild(*position, output) || !output.CopyTo(m_outputBuffer))
        return 1;
    address = std::intptr_t(m_outputBuffer.GetData());
    size = PlugInSize(m_outputBuffer.GetSize());
    return 0;
}
