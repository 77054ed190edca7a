#pragma once
// The application object that Titelsumme, Handposten and Textzeile share
// (QtCore): the info block and the exports' work, the host table and the
// callbacks' registration, the library's resources with its language
// bundle, text translation through the host, the program-fault box, the
// common shapes of the new, edit and refresh callbacks and the output buffer
// of callback 4. The window side (colours, dialogs) is CPlugInWindowApp.
//
// Each library derives its own application object (one per library, for its
// whole life) and names its module, its info block and its callbacks.

#include "plugin-interface/bytebuffer.h"
#include "plugin-interface/memstream.h"
#include "plugin-interface/plugininterface.h"
#include "plugin-interface/positionbody.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class CExeFunctionsBase;

namespace platform {
class ResourceModule;
}  // namespace platform

// A position the host handed in, parsed.
struct OwnPosition
{
    PositionIds Ids;
    PositionBody Body;
    CMemStream PrivateData;
    QList<PositionUnit> Units;
};

class CPlugInApp
{
public:
    // `moduleName` names the built-in resources and the language bundle
    // "<library>.lng"; `banner` must live as long as the library.
    // `exe` is the derived object's member, not yet built when this runs;
    // it is used only afterwards.
    CPlugInApp(const QString &moduleName, PlugInTyp typ, const char16_t *banner, std::intptr_t flags,
               CExeFunctionsBase &exe);
    virtual ~CPlugInApp();
    CPlugInApp(const CPlugInApp &) = delete;
    CPlugInApp &operator=(const CPlugInApp &) = delete;

    // The library's start, run once before the first export answers: the
    // language bundle beside the library (`libraryPath`'s folder and base
    // name with ".lng") serves resources ahead of the built-in ones. False
    // when something threw (already reported).
    bool InitInstance(const QString &libraryPath);

    // "PlugInInfo": the block for requests 0 and 1, else null.
    const PlugInInfoBlock *Info(std::intptr_t request) const;
    // "LoadPlugIn": keeps the table and registers the library's callbacks
    // in their order; 0, or 1 when that threw.
    std::intptr_t Load(const HostFunctionTable *host);

    const HostFunctionTable *Host() const;
    const platform::ResourceModule &Resources() const;

    // Host function 12; the text itself when the host has no answer.
    QString Translate(const QString &text, const QString &section) const;
    // The string table's text of the id, translated in section "String".
    QString GetString(int id) const;
    // "Error: File:%s, Line:%d" with the stop icon.
    void ErrorMessage(const QString &source, int line) const;

    // The shapes every callback of the frame shares. Each sets the save's
    // mode and index first and answers 0 done, 1 failed, 2 cancelled.

    // New position: mode `a` (1 append, 2 insert before `b`), typed number
    // at `c` (NUL-terminated, may be null). `run` shows the dialog and saves.
    std::intptr_t NewPosition(std::intptr_t a, std::intptr_t b, std::intptr_t c, const std::function<std::intptr_t()> &run);
    // Parses the container (`data`, `size`) of one of the library's `kinds`;
    // null when it does not parse or is another's.
    std::unique_ptr<OwnPosition> ParseOwnPosition(std::intptr_t data, std::intptr_t size,
                                                  std::initializer_list<std::uint32_t> kinds) const;
    // Edit: position `a`, container `b`, `c` bytes; `run` shows the dialog
    // for the parsed position and saves (mode 3).
    std::intptr_t EditPosition(std::intptr_t a, std::intptr_t b, std::intptr_t c,
                               std::initializer_list<std::uint32_t> kinds,
                               const std::function<std::intptr_t(OwnPosition &)> &run);
    // Refresh: the container's address and size in the variables at `b` and
    // `c`; `rebuild` writes the new container into its stream (mode 4) and
    // answers whether it could. On 0 the variables name OutputBuffer.
    std::intptr_t RefreshPosition(std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                  std::initializer_list<std::uint32_t> kinds,
                                  const std::function<bool(OwnPosition &, CMemStream &)> &rebuild);

    // The last container callback 4 answered with.
    const CByteBuffer &OutputBuffer() const { return m_outputBuffer; }

protected:
    // The callbacks in the order they are registered.
    virtual std::vector<std::pair<PlugInCallbackId, PlugInFunction>> Callbacks() const = 0;
    // After the callbacks are registered.
    virtual void OnLoaded() {}
    // The fallback text when the program-fault box itself fails.
    virtual QString ErrorMessageFallback() const = 0;
    // After a language bundle was registered.
    virtual void OnLanguageBundleLoaded(const platform::ResourceModule &) {}
    // Reports an exception during InitInstance; the start goes on.
    virtual void OnInitFailed() {}
    // Reports an exception while the callbacks are registered; "LoadPlugIn"
    // then answers 1.
    virtual void OnLoadFailed() {}

private:
    // Built at first use: compiled-in resources register from static
    // initializers in an order nobody controls.
    platform::ResourceModule &Module() const;

    QString m_moduleName;
    PlugInInfoBlock m_info;
    CExeFunctionsBase *m_exe;
    mutable std::unique_ptr<platform::ResourceModule> m_resources;
    CByteBuffer m_outputBuffer;
};
