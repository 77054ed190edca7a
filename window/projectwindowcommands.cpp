/*
 * Carries out the project window's position commands on a CProjectDocument: add, edit, delete,
 * bulk change, cut, copy and paste. Plug-ins are called through the function registry by plug-in
 * type and sub id. Before calling a plug-in, the add, edit and bulk commands replace the project's
 * marks with the selection. Changed ends most commands: it sets the modified flag when asked,
 * renumbers the positions and refreshes the views. Clipboard commands write the chosen positions'
 * containers as one stream through PositionClipboard, and every pasted container is checked before
 * any is inserted.
 */
#include "window/projectwindowcommands.h"

#include "core/functionregistry.h"
#include "core/hostcontext.h"
#include "core/hostfunctions.h"
#include "core/programfault.h"
#include "core/projectdocument.h"
#include "core/resources/stringids.h"
#include "core/stringtable.h"
#include "platform/prompt.h"
#include "plugin-interface/clipboardpositions.h"
#include "plugin-interface/positioncontainer.h"
#include "window/positionclipboard.h"

namespace {

using namespace varnexexe;

// Source name passed with every fault report of these commands.
constexpr char16_t kSource[] = u"VarnexExeView";

// Fault lines of the commands.
constexpr int kEditUnreadable = 2171;
constexpr int kEditNoPlugIn = 2186;
constexpr int kDeleteUnreadable = 2207;
constexpr int kDeleteNoPlugIn = 2227;
constexpr int kDeletePlugInFailed = 2232;
constexpr int kCopyRefused = 2337;
constexpr int kPasteNoData = 2408;

// What the plug-ins answer.
constexpr std::intptr_t kNotRegistered = -1;
// Also makes NewPosition return 0, which AddPosition reports.
constexpr std::intptr_t kFailed = 1;
// QueryDelete's answer that lets the project delete the position. Any answer other than this, -1
// or 1 leaves the position in place.
constexpr std::intptr_t kDeleteAllowed = 3;

// Modes of the new-position callbacks.
constexpr std::intptr_t kAppend = 1;
// Insert places the new position before the given index. Append passes the last index instead.
constexpr std::intptr_t kInsert = 2;

// The fault line reported for a bulk callback that the catalog plug-in does not handle. Every
// other callback shares the default line.
int bulkFaultLine(PlugInCallbackId callback)
{
    switch (callback) {
    case PlugInCallbackId::ChangeRangeColor: return 1842;
    case PlugInCallbackId::ChangeDevices: return 1853;
    default: return 2481;
    }
}

}  // namespace

CProjectWindowCommands::CProjectWindowCommands(CProjectDocument &document, CHostFunctions &host, HostContext &context,
                                               SubIdLookup subIds, PositionClipboard &clipboard)
    : m_document(document), m_host(host), m_context(context), m_subIds(std::move(subIds)), m_clipboard(clipboard)
{
}

// The sub id comes from the lookup for the type, and the registry's last argument is always 0
// here.
std::intptr_t CProjectWindowCommands::CallPlugIn(PlugInTyp typ, PlugInCallbackId callback, std::intptr_t a,
                                                 std::intptr_t b, std::intptr_t c) const
{
    return CFunctionRegistry::Instance().CallFunction(std::intptr_t(typ), m_subIds(typ), std::intptr_t(callback), a, b,
                                                      c, 0);
}

// Renumbering and the view refresh run even when the project is not flagged modified, for example
// after a plug-in added a position itself.
void CProjectWindowCommands::Changed(bool modified)
{
    if (modified)
        m_context.SetModifiedFlag(m_document);
    m_host.RenumberPositions(m_document, 0);
    m_context.UpdateViewLists(m_document);
}

// Indexes out of range are skipped, and an empty selection clears every mark.
void CProjectWindowCommands::MarkPositions(const QList<std::uint32_t> &selected)
{
    CProjectData &project = m_document.Project();
    project.ClearMarks();
    for (std::uint32_t index : selected)
        if (index < project.GetPositionCount())
            project.SetMarked(index, true);
}

// NewPosition returns 0 only for kFailed. Insert mode without a selection returns 1 after its own
// message, so no fault is reported then.
void CProjectWindowCommands::AddPosition(PlugInTyp typ, PlugInCallbackId callback, int faultLine,
                                         const QList<std::uint32_t> &selected)
{
    if (!NewPosition(typ, callback, selected))
        ReportProgramFault(kSource, faultLine);
}

int CProjectWindowCommands::NewPosition(PlugInTyp typ, PlugInCallbackId callback, const QList<std::uint32_t> &selected)
{
    const CProjectData &project = m_document.Project();
    std::intptr_t mode = kAppend;
    // Append passes the last index: 4 for five positions, -1 for an empty project.
    std::intptr_t index = std::intptr_t(project.GetPositionCount()) - 1;
    QString preset;
    bool hasPreset = false;
    if (m_addMode == AppendMode) {
        // A preset number is offered only when the project has positions and SuggestNextNumber
        // answers 1.
        hasPreset = project.GetPositionCount() > 0 && project.SuggestNextNumber(preset) == 1;
    } else {
        if (selected.isEmpty()) {
            platform::showMessage(GetString(IDS_SELECT_INSERT_POSITION));
            return 1;
        }
        mode = kInsert;
        // Insert goes before the first entry of selected.
        index = std::intptr_t(selected.front());
    }
    MarkPositions(selected);
    // The host's change count before the call shows afterwards whether the plug-in changed the
    // project through the host.
    const std::uint64_t changes = m_host.Changes();
    // The plug-in reads the text before it answers; `preset` outlives the call.
    const std::intptr_t result =
        CallPlugIn(typ, callback, mode, index, hasPreset ? reinterpret_cast<std::intptr_t>(preset.utf16()) : 0);
    // Host function 1 renumbered and refilled as it added the position: a
    // second refill would show the same list once more, at the cost of the first.
    if (m_host.Changes() == changes || !m_host.ViewsShowChanges())
        Changed(false);
    // A plug-in that did not load answers -1: the user was told at start.
    return result == kFailed ? 0 : 1;
}

// Reads the plug-in type and sub id from the position's stored container. index must be in range,
// and both callers check that first. An unloadable or unreadable container is reported with the
// caller's fault line and returns false, leaving typ and subId as they were.
bool CProjectWindowCommands::ReadIds(std::uint32_t index, int faultLine, std::intptr_t &typ, std::intptr_t &subId) const
{
    CMemStream container;
    PositionIds ids;
    if (!container.LoadFrom(m_document.Project().GetPosition(index).Container) ||
        !ReadPositionContainer(container, &ids, nullptr, nullptr, nullptr)) {
        ReportProgramFault(kSource, faultLine);
        return false;
    }
    typ = std::intptr_t(ids.PlugInTyp);
    subId = std::intptr_t(ids.SubId);
    return true;
}

// Calls the plug-in named in the position's own container, not one looked up by type, passing the
// position, the copy's bytes and their size.
void CProjectWindowCommands::EditPosition(int position, const QList<std::uint32_t> &selected)
{
    if (position < 0 || position >= m_document.Project().GetPositionCount())
        return;
    std::intptr_t typ = 0;
    std::intptr_t subId = 0;
    if (!ReadIds(std::uint32_t(position), kEditUnreadable, typ, subId))
        return;
    MarkPositions(selected);
    // The plug-in gets its own copy: the project's bytes go away as soon as
    // it replaces the position.
    const CByteBuffer copy = m_document.Project().GetPosition(position).Container;
    const std::intptr_t result =
        CFunctionRegistry::Instance().CallFunction(typ, subId, std::intptr_t(PlugInCallbackId::EditPosition), position,
                                                   std::intptr_t(copy.GetData()), std::intptr_t(copy.GetSize()), 0);
    // Only an unregistered plug-in is reported, and every other answer is ignored.
    if (result == kNotRegistered)
        ReportProgramFault(kSource, kEditNoPlugIn);
}

// Deleting from the end keeps the earlier indexes valid: with selection 2,5, removing 5 first
// leaves 2 pointing at the same position.
void CProjectWindowCommands::DeleteSelected(const QList<std::uint32_t> &selected)
{
    if (selected.isEmpty()) {
        platform::showMessage(GetString(IDS_NOTHING_SELECTED));
        return;
    }
    if (platform::prompt().ask(GetString(IDS_CONFIRM_DELETE), QString(), platform::PromptButtons::YesNo,
                               platform::PromptIcon::Error) != platform::AnswerYes)
        return;
    // From the last: the indexes before stay valid.
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        DeletePosition(*it);
    // Not flagged here: DeletePosition already set the modified flag for each position it removed.
    Changed(false);
}

// Returns 0 for an index out of range, an unreadable container or a plug-in fault, and 1 when the
// plug-in keeps the position. Otherwise it returns the project's own result of the deletion, which
// is also what decides the modified flag.
int CProjectWindowCommands::DeletePosition(std::uint32_t index)
{
    if (index >= m_document.Project().GetPositionCount())
        return 0;
    std::intptr_t typ = 0;
    std::intptr_t subId = 0;
    if (!ReadIds(index, kDeleteUnreadable, typ, subId))
        return 0;
    const std::intptr_t answer = CFunctionRegistry::Instance().CallFunction(
        typ, subId, std::intptr_t(PlugInCallbackId::QueryDelete), std::intptr_t(index), 0, 0, 0);
    switch (answer) {
    case kDeleteAllowed: {
        const int deleted = m_document.Project().DeletePosition(index);
        if (deleted)
            m_context.SetModifiedFlag(m_document);
        return deleted;
    }
    case kNotRegistered: ReportProgramFault(kSource, kDeleteNoPlugIn); return 0;
    case kFailed: ReportProgramFault(kSource, kDeletePlugInFailed); return 0;
    default: return 1;  // the plug-in keeps it
    }
}

// Only the catalog plug-in is called, with no arguments beyond the callback, after the selection
// has been marked.
void CProjectWindowCommands::BulkChange(PlugInCallbackId callback, const QList<std::uint32_t> &selected)
{
    MarkPositions(selected);
    if (CallPlugIn(PlugInTyp::Catalog, callback) == kNotRegistered)
        ReportProgramFault(kSource, bulkFaultLine(callback));
}

// Indexes out of range are dropped, so the stream may hold fewer containers than asked for, or
// none.
bool CProjectWindowCommands::CopyToClipboard(const QList<std::uint32_t> &indexes)
{
    const CProjectData &project = m_document.Project();
    QList<CByteBuffer> containers;
    containers.reserve(indexes.size());
    for (std::uint32_t index : indexes)
        if (index < project.GetPositionCount())
            containers.append(project.GetPosition(index).Container);
    CMemStream stream;
    WriteClipboardPositions(stream, containers);
    const QByteArray block(reinterpret_cast<const char *>(stream.GetData()), qsizetype(stream.GetLength()));
    if (!m_clipboard.Put(block)) {
        ReportProgramFault(kSource, kCopyRefused);
        return false;
    }
    return true;
}

void CProjectWindowCommands::Copy(const QList<std::uint32_t> &selected)
{
    if (selected.isEmpty()) {
        platform::showMessage(GetString(IDS_NOTHING_SELECTED));
        return;
    }
    CopyToClipboard(selected);
}

// Nothing is deleted when the clipboard refuses the data. Deletion runs from the last index, as in
// DeleteSelected.
void CProjectWindowCommands::Cut(const QList<std::uint32_t> &selected)
{
    if (selected.isEmpty()) {
        platform::showMessage(GetString(IDS_NOTHING_SELECTED));
        return;
    }
    if (!CopyToClipboard(selected))
        return;
    // The plug-ins are not asked: the positions live on in the clipboard.
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        m_document.Project().DeletePosition(*it);
    // Flagged here because the project's deletions above set no modified flag themselves.
    Changed(true);
}

// With no selection the user confirms an append. With a selection, Yes inserts before the first
// selected position, No appends, and any other answer cancels. The clipboard is read only after
// that answer.
void CProjectWindowCommands::Paste(const QList<std::uint32_t> &selected)
{
    bool insert = false;
    if (selected.isEmpty()) {
        if (platform::prompt().ask(GetString(IDS_PASTE_APPEND), QString(), platform::PromptButtons::YesNo,
                                   platform::PromptIcon::Question) != platform::AnswerYes)
            return;
    } else {
        const int answer = platform::prompt().ask(GetString(IDS_PASTE_INSERT), QString(),
                                                  platform::PromptButtons::YesNoCancel, platform::PromptIcon::Question);
        if (answer != platform::AnswerYes && answer != platform::AnswerNo)
            return;
        insert = answer == platform::AnswerYes;
    }
    const std::optional<QByteArray> block = m_clipboard.Get();
    if (!block) {
        ReportProgramFault(kSource, kPasteNoData);
        return;
    }
    const std::optional<QList<CByteBuffer>> containers = ReadPastedPositions(*block);
    if (!containers) {
        platform::showMessage(GetString(IDS_CLIPBOARD_DAMAGED));
        return;
    }
    CProjectData &project = m_document.Project();
    // at starts at the first selected index and advances, so pasted A,B at index 3 become
    // positions 3 and 4. Once at passes the end, the remaining containers are appended.
    std::uint32_t at = insert ? selected.front() : 0;
    for (const CByteBuffer &container : *containers) {
        // In copied order before the first selected position.
        if (insert && at < project.GetPositionCount())
            project.InsertPosition(at++, container);
        else
            project.AddPosition(container);
    }
    Changed(true);
}

// Only checks that data of the private format is present; its content is validated when it is
// pasted.
bool CProjectWindowCommands::CanPaste() const
{
    return m_clipboard.HasPositions();
}

// Oversized blocks are refused before parsing. Every container must then load and parse
// completely, so one bad container rejects the whole paste and nothing is inserted.
std::optional<QList<CByteBuffer>> CProjectWindowCommands::ReadPastedPositions(const QByteArray &block)
{
    if (block.size() > kMaxClipboardBytes)
        return std::nullopt;
    CMemStream stream;
    QList<CByteBuffer> containers;
    if (!stream.SetContent(block.constData(), std::uint32_t(block.size())) ||
        !ReadClipboardPositions(stream, containers))
        return std::nullopt;
    for (const CByteBuffer &container : containers) {
        CMemStream position;
        PositionIds ids;
        PositionBody body;
        CMemStream privateData;
        QList<PositionUnit> units;
        if (!position.LoadFrom(container) || !ReadPositionContainer(position, &ids, &body, &privateData, &units))
            return std::nullopt;
    }
    return containers;
}
