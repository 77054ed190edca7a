#pragma once
// What the save routines of every simple plug-in share: the host table, the
// save mode and index of the save that runs, the typed number handed in with
// a new position, and the last step of every save: the container goes into
// the caller's stream or to the host.
//
// Each library's CExeFunctions derives from it and adds its private data
// and its positions' bodies.

#include "plugin-interface/memstream.h"
#include "plugin-interface/plugininterface.h"
#include "plugin-interface/positionbody.h"

#include <QList>

#include <QString>

#include <cstdint>

class CPlugInApp;
class CPositionRecord;

class CExeFunctionsBase
{
public:
    explicit CExeFunctionsBase(const CPlugInApp &app);
    virtual ~CExeFunctionsBase();
    CExeFunctionsBase(const CExeFunctionsBase &) = delete;
    CExeFunctionsBase &operator=(const CExeFunctionsBase &) = delete;

    enum SaveMode { Append = 1, Insert = 2, Replace = 3, IntoStream = 4 };

    const CPlugInApp &App;                    // the library's application object
    const HostFunctionTable *Host = nullptr;  // null until "LoadPlugIn"
    int Mode = 0;                             // a SaveMode
    std::intptr_t Index = 0;                  // the position the save refers to
    QString PresetNumber;                     // typed number of a new position
    bool HasPresetNumber = false;

    // Takes over the typed number at `text` (NUL-terminated UTF-16, may be null).
    void SetPresetNumber(std::intptr_t text);

    // The text list of every simple position: the display text twice, then
    // two empty additions.
    static QList<PositionText> DisplayTexts(const QString &text);

    enum class StoreResult { Stored, OutputWriteFailed, WriteFailed, HostRefused };
    // Mode 4 with an output stream: the container into it. Otherwise the
    // container goes to the host: mode 1 appends, 2 inserts before Index, 3
    // replaces the position at Index (with renumbering); any other mode is
    // refused without a host call.
    StoreResult Store(const CPositionRecord &record, const CMemStream *privateData, CMemStream *output) const;
};
