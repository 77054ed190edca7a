#pragma once
// The commands of a project window, without the window: new positions
// through the plug-ins (appended or inserted before the selection), edit and
// delete through the plug-in that owns a position, the catalog plug-in's bulk
// changes, and cut, copy and paste of whole positions.
//
// Each command gets the window's selected positions (ascending, each once).
// Plug-ins are called through the function registry; they add and replace
// positions through the host functions while they run. Changes made here
// renumber the project, mark the document modified and refill every view of
// the document through the host context. Messages and questions go through
// the prompt; program faults name the source "VarnexExeView" and a fixed line.
//
// The clipboard is read as outside input: a block above kMaxClipboardBytes,
// a stream whose counts go beyond its bytes or a container that does not
// decode pastes nothing and is reported (text 4090).

#include "plugin-interface/bytebuffer.h"
#include "plugin-interface/plugininterface.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class CHostFunctions;
class CProjectDocument;
class HostContext;
class PositionClipboard;

class CProjectWindowCommands
{
public:
    // What new positions do: set by the add buttons ("Hinzufuegen" appends,
    // "Einfuegen" inserts before the selection) and by the tool bar (append).
    enum AddMode { AppendMode, InsertMode };
    // Clipboard blocks above this size are not read: a project's positions
    // take a few kilobytes each.
    static constexpr qsizetype kMaxClipboardBytes = 64 * 1024 * 1024;

    // The sub id that plug-in reported when it was loaded (0 when it did not load).
    using SubIdLookup = std::function<std::intptr_t(PlugInTyp)>;

    // Everything must outlive the object.
    CProjectWindowCommands(CProjectDocument &document, CHostFunctions &host, HostContext &context, SubIdLookup subIds,
                           PositionClipboard &clipboard);

    CProjectDocument &Document() const { return m_document; }

    AddMode GetAddMode() const { return m_addMode; }
    void SetAddMode(AddMode mode) { m_addMode = mode; }

    // Marks exactly the given positions.
    void MarkPositions(const QList<std::uint32_t> &selected);

    // NewPosition; a plug-in that failed is reported with the command's
    // fault line, a missing one adds nothing and says nothing.
    void AddPosition(PlugInTyp typ, PlugInCallbackId callback, int faultLine, const QList<std::uint32_t> &selected);
    // Asks plug-in `typ` for a new position with `callback`, appended or
    // inserted before the first selected position by the add mode, then
    // renumbers and refills unless the host functions the plug-in called
    // did that after its last change. 1 done
    // (also cancelled, no plug-in answering, or nothing selected to insert
    // before); 0 the plug-in failed: the caller reports its fault line.
    int NewPosition(PlugInTyp typ, PlugInCallbackId callback, const QList<std::uint32_t> &selected);

    // Hands a copy of the position to its plug-in's editor; nothing for an
    // index out of range.
    void EditPosition(int position, const QList<std::uint32_t> &selected);

    // "Loeschen": asks, then deletes the selected positions through their
    // plug-ins, the last one first.
    void DeleteSelected(const QList<std::uint32_t> &selected);
    // 1 deleted or declined by the plug-in; 0 a fault (reported) or an index out of range.
    int DeletePosition(std::uint32_t index);

    // The catalog plug-in's bulk change 22, 23 or 24 of the selected positions.
    void BulkChange(PlugInCallbackId callback, const QList<std::uint32_t> &selected);

    void Copy(const QList<std::uint32_t> &selected);
    void Cut(const QList<std::uint32_t> &selected);
    void Paste(const QList<std::uint32_t> &selected);
    bool CanPaste() const;
    // Puts the positions' containers, in the given order, on the clipboard.
    bool CopyToClipboard(const QList<std::uint32_t> &indexes);

    // The containers of a clipboard block, each one decoded; none when the
    // block is too large, the stream is damaged or a container does not decode.
    static std::optional<QList<CByteBuffer>> ReadPastedPositions(const QByteArray &block);

private:
    std::intptr_t CallPlugIn(PlugInTyp typ, PlugInCallbackId callback, std::intptr_t a = 0, std::intptr_t b = 0,
                             std::intptr_t c = 0) const;
    // The ids of a stored position; false (fault line reported) when its container does not decode.
    bool ReadIds(std::uint32_t index, int faultLine, std::intptr_t &typ, std::intptr_t &subId) const;
    // Renumbers and refills every view; with `modified` marks the document modified first.
    void Changed(bool modified);

    CProjectDocument &m_document;
    CHostFunctions &m_host;
    HostContext &m_context;
    SubIdLookup m_subIds;
    PositionClipboard &m_clipboard;
    AddMode m_addMode = AppendMode;
};
