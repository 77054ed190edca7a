/*
 * Connects the plug-ins' numbered host calls to one CHostFunctions object. RegisterHostFunctions
 * stores the object in a file-wide pointer and registers one guarded entry per command. Each entry
 * forwards its four words to the matching member. The members find the project document afresh at
 * each call. Calls that change the list pass through DocumentForChange and then Changed, which
 * counts the change, marks the document modified and renumbers now or later. Answers are copied
 * into member buffers and handed out by address, and each one stays valid until the next call of
 * the same function.
 */
#include "core/hostfunctions.h"

#include "core/decodedposition.h"
#include "core/functionregistry.h"
#include "core/pricecalculator.h"
#include "core/programfault.h"
#include "core/projectdocument.h"
#include "core/registryrefresher.h"
#include "core/translation.h"

#include "platform/textcodec.h"

#include "plugin-interface/articlerequest.h"
#include "plugin-interface/memstream.h"

#include <limits>
#include <utility>

namespace {

// The source name of the host's program-fault reports.
constexpr char16_t kSource[] = u"VarnexExe";
// A Translate call whose section matches this name, compared with platform::equalsNoCaseAZ, reads
// a setting instead of looking up a translation.
constexpr char16_t kSettingsSection[] = u"%%%settings";
// Returned by Translate when building the answer throws, so the caller still gets a terminated
// text.
constexpr char16_t kEmptyText[] = u"";

// The object every registered entry calls. RegisterHostFunctions sets it and the registered
// object's destructor clears it.
CHostFunctions *g_host = nullptr;

using HostMethod = std::intptr_t (CHostFunctions::*)(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t);

// The registered entry of a host function: the object's member, guarded.
template <HostMethod Method>
std::intptr_t hostEntry(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d)
{
    // While no object is registered, every entry answers -1 without touching a document.
    return GuardBoundary([&] { return g_host ? (g_host->*Method)(a, b, c, d) : std::intptr_t(-1); });
}

// One registry row: the command number the plug-ins call and the entry that serves it.
struct HostFunctionEntry
{
    HostCommand Command;
    PlugInFunction Function;
};

// Number 8 is not a host function.
const HostFunctionEntry kHostFunctions[] = {
    {HostCommand::AddPosition, hostEntry<&CHostFunctions::HostAddPosition>},
    {HostCommand::ReplacePosition, hostEntry<&CHostFunctions::HostReplacePosition>},
    {HostCommand::None, hostEntry<&CHostFunctions::HostNoOperation>},
    {HostCommand::GetMarkedPositions, hostEntry<&CHostFunctions::HostGetMarkedPositions>},
    {HostCommand::GetPosition, hostEntry<&CHostFunctions::HostGetPosition>},
    {HostCommand::RefreshPositions, hostEntry<&CHostFunctions::HostRefreshPositions>},
    {HostCommand::GetLastIndex, hostEntry<&CHostFunctions::HostGetLastPositionIndex>},
    {HostCommand::GetPositionNumber, hostEntry<&CHostFunctions::HostGetPositionNumber>},
    {HostCommand::PriceArticle, hostEntry<&CHostFunctions::HostPriceArticle>},
    {HostCommand::ProjectPriceMode, hostEntry<&CHostFunctions::HostPriceMode>},
    {HostCommand::Translate, hostEntry<&CHostFunctions::HostTranslate>},
};

// Rejects negative indexes and the count itself: with 3 positions, 0 to 2 pass and 3 fails.
bool inRange(std::intptr_t index, qsizetype count)
{
    return index >= 0 && index < count;
}

// Takes over a container a plug-in hands in. A container the host could not
// read would make every later renumbering of the project fail, so it is
// refused like a failed copy.
bool takeContainer(std::intptr_t data, std::intptr_t size, CByteBuffer &container)
{
    // The size is narrowed to 32 bits only after IsValidBlock has accepted the block.
    if (!IsValidBlock(data, size) || !container.Set(reinterpret_cast<const void *>(data), std::uint32_t(size)))
        return false;
    // The copy is decoded once as a check; only whether decoding gives a value counts.
    CMemStream stream;
    stream.LoadFrom(container);
    return DecodePositionContainer(stream).has_value();
}

// Writes through a pointer word, in the width the caller's variable has.
template <typename T>
void writeOut(std::intptr_t address, T value)
{
    *reinterpret_cast<T *>(address) = value;
}

}  // namespace

// Stores the three references only; the functions act on nothing until RegisterHostFunctions has
// run.
CHostFunctions::CHostFunctions(HostContext &context, const CPriceSettings &prices, const CTranslation &translation)
    : m_context(context), m_prices(prices), m_translation(translation)
{
}

// Only the registered object empties the registry, so destroying an unregistered object leaves the
// registered one's entries working.
CHostFunctions::~CHostFunctions()
{
    if (g_host == this) {
        CFunctionRegistry::Instance().Clear();
        g_host = nullptr;
    }
}

// A later call on another object takes over every entry, because the entries reach the object only
// through the file-wide pointer.
void CHostFunctions::RegisterHostFunctions()
{
    g_host = this;
    const HostFunctionTable *table = CFunctionRegistry::GetHostFunctionTable();
    for (const HostFunctionEntry &entry : kHostFunctions)
        table->RegisterFunction(0, 0, std::intptr_t(entry.Command), entry.Function);
}

// While a target is set it wins over the active window, even when a project window is active.
CProjectDocument *CHostFunctions::FindProjectDocument() const
{
    return m_target ? m_target : m_context.GetActiveDocument();
}

// Returning the old target lets nested rebuilds restore the outer one.
CProjectDocument *CHostFunctions::SetTargetDocument(CProjectDocument *document)
{
    return std::exchange(m_target, document);
}

bool CHostFunctions::SetRenumbering(bool renumbering)
{
    return std::exchange(m_renumbering, renumbering);
}

// The waiting flag is cleared whether or not a document is found. For example, three additions
// while deferred set the flag three times, and ending the deferral renumbers once.
bool CHostFunctions::SetDeferredRenumbering(bool deferred)
{
    const bool previous = std::exchange(m_deferred, deferred);
    if (!deferred && std::exchange(m_renumberWaiting, false)) {
        if (CProjectDocument *document = FindProjectDocument()) {
            RenumberPositions(*document, false);
            RefillViews(*document);
        }
    }
    return previous;
}

// Clearing the flag first means any renumbering, for whatever reason, also settles a deferred
// change.
bool CHostFunctions::RenumberPositions(CProjectDocument &document, bool refreshAll)
{
    m_renumberWaiting = false;
    CRegistryRefresher refresher(*this, document);
    return document.Project().RenumberPositions(refreshAll, refresher);
}

// The size is checked against PlugInSize before it is written in that width, so a size that does
// not fit is refused rather than cut. The buffer belongs to this object, and the caller reads from
// it until the next Answer into the same buffer.
bool CHostFunctions::Answer(CByteBuffer &buffer, const void *data, std::uint32_t size, std::intptr_t dataOut,
                            std::intptr_t sizeOut)
{
    if (size > std::uint32_t(std::numeric_limits<PlugInSize>::max()) || !buffer.Set(data, size))
        return false;
    writeOut(dataOut, std::intptr_t(buffer.GetData()));
    writeOut(sizeOut, PlugInSize(buffer.GetSize()));
    return true;
}

// Every change is counted and marks the document modified, even without renumbering. A change that
// renumbers nothing leaves ViewsShowChanges false until some later refill.
void CHostFunctions::Changed(CProjectDocument &document, bool renumber)
{
    ++m_changes;
    m_context.SetModifiedFlag(document);
    if (renumber && m_deferred) {
        m_renumberWaiting = true;
    } else if (renumber) {
        RenumberPositions(document, false);
        RefillViews(document);
    }
}

// Catching up the shown count makes ViewsShowChanges true until the next change.
void CHostFunctions::RefillViews(CProjectDocument &document)
{
    m_context.UpdateViewLists(document);
    m_shownChanges = m_changes;
}

// The renumbering check comes before the copy, so a call during a rebuild costs nothing. Only a
// missing document is reported as a program fault.
CProjectDocument *CHostFunctions::DocumentForChange(std::intptr_t data, std::intptr_t size, CByteBuffer &container)
{
    if (m_renumbering || !takeContainer(data, size, container))
        return nullptr;
    CProjectDocument *document = FindProjectDocument();
    if (!document)
        ReportProgramFault(kSource, __LINE__);
    return document;
}

// Answers 0 when the position went in and 1 for any refusal. Mode 0 appends. Mode 1 inserts before
// `index`: with 4 positions, index 2 inserts, index 4 appends and index 5 is refused. Any other
// mode is refused.
std::intptr_t CHostFunctions::HostAddPosition(std::intptr_t mode, std::intptr_t index, std::intptr_t data,
                                              std::intptr_t size)
{
    CByteBuffer container;
    CProjectDocument *document = DocumentForChange(data, size, container);
    if (!document)
        return 1;
    CProjectData &project = document->Project();
    bool added = false;
    // Inserting before the end appends.
    if (mode == 0 || (mode == 1 && index == project.GetPositionCount()))
        added = project.AddPosition(std::move(container));
    else if (mode == 1 && inRange(index, project.GetPositionCount()))
        added = project.InsertPosition(std::uint32_t(index), container);
    // A refused insertion leaves the document unmarked and uncounted.
    if (!added)
        return 1;
    Changed(*document, true);
    return 0;
}

// A nonzero `noRenumber` still counts the change and marks the document modified, but it neither
// renumbers nor refills the views.
std::intptr_t CHostFunctions::HostReplacePosition(std::intptr_t index, std::intptr_t data, std::intptr_t size,
                                                  std::intptr_t noRenumber)
{
    CByteBuffer container;
    CProjectDocument *document = DocumentForChange(data, size, container);
    if (!document)
        return 1;
    CProjectData &project = document->Project();
    if (!inRange(index, project.GetPositionCount()) || !project.ReplacePosition(std::uint32_t(index), container))
        return 1;
    Changed(*document, noRenumber == 0);
    return 0;
}

std::intptr_t CHostFunctions::HostNoOperation(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t)
{
    return 0;
}

// Only kind 1 is served. The answer is the count followed by each index, every one a DWORD: marked
// rows 2 and 5 give the words 2, 2, 5.
std::intptr_t CHostFunctions::HostGetMarkedPositions(std::intptr_t kind, std::intptr_t dataOut,
                                                     std::intptr_t sizeOut, std::intptr_t)
{
    if (kind != 1 || dataOut == 0 || sizeOut == 0)
        return 1;
    QList<std::uint32_t> marked;
    // A call without a project view is reported as a program fault.
    if (!m_context.GetMarkedPositions(marked)) {
        ReportProgramFault(kSource, __LINE__);
        return 1;
    }
    CMemStream stream;
    stream.WriteDWord(std::uint32_t(marked.size()));
    for (std::uint32_t index : marked)
        stream.WriteDWord(index);
    return Answer(m_markedAnswer, stream.GetData(), stream.GetLength(), dataOut, sizeOut) ? 0 : 1;
}

// Answers 0 on success, 2 for an index outside the list, and 1 for a missing output word, a
// missing document or a failed copy.
std::intptr_t CHostFunctions::HostGetPosition(std::intptr_t index, std::intptr_t dataOut, std::intptr_t sizeOut,
                                              std::intptr_t)
{
    if (dataOut == 0 || sizeOut == 0)
        return 1;
    CProjectDocument *document = FindProjectDocument();
    if (!document) {
        ReportProgramFault(kSource, __LINE__);
        return 1;
    }
    const CProjectData &project = document->Project();
    if (!inRange(index, project.GetPositionCount()))
        return 2;
    // A copy: the project's own bytes would die with the next change of the position.
    const CByteBuffer &container = project.GetPosition(index).Container;
    return Answer(m_positionAnswer, container.GetData(), container.GetSize(), dataOut, sizeOut) ? 0 : 1;
}

// Only `a == 0` is served, and never during a rebuild. The change is counted before the refill, so
// the views count as current afterwards even when renumbering fails. The result still reports that
// failure.
std::intptr_t CHostFunctions::HostRefreshPositions(std::intptr_t a, std::intptr_t, std::intptr_t, std::intptr_t)
{
    if (a != 0 || m_renumbering)
        return 1;
    CProjectDocument *document = FindProjectDocument();
    if (!document)
        return 1;
    ++m_changes;
    const bool renumbered = RenumberPositions(*document, true);
    RefillViews(*document);
    return renumbered ? 0 : 1;
}

// An empty project answers -1 (count 0 minus 1); no document answers -2.
std::intptr_t CHostFunctions::HostGetLastPositionIndex(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t)
{
    const CProjectDocument *document = FindProjectDocument();
    return document ? std::intptr_t(document->Project().GetPositionCount()) - 1 : -2;
}

// Mode 1 answers the suggested next number, or 2 when there is none. Any other mode needs a valid
// index, and a nonzero result of GetPositionNumber is passed back as it is. The number goes out as
// a stream string.
std::intptr_t CHostFunctions::HostGetPositionNumber(std::intptr_t index, std::intptr_t dataOut,
                                                    std::intptr_t sizeOut, std::intptr_t mode)
{
    if (dataOut == 0 || sizeOut == 0)
        return 1;
    const CProjectDocument *document = FindProjectDocument();
    if (!document)
        return 1;
    const CProjectData &project = document->Project();
    QString number;
    if (mode == 1) {
        if (!project.SuggestNextNumber(number))
            return 2;
    } else {
        if (!inRange(index, project.GetPositionCount()))
            return 1;
        if (const int found = project.GetPositionNumber(std::uint32_t(index), number); found != 0)
            return found;
    }
    CMemStream stream;
    stream.WriteString(number);
    return Answer(m_numberAnswer, stream.GetData(), stream.GetLength(), dataOut, sizeOut) ? 0 : 1;
}

// `price` points to the caller's double, which is read and then overwritten. Kind 1 prices with
// the mode from the request. Kind 2 uses the document's mode instead and answers 2 when the
// document has none.
std::intptr_t CHostFunctions::HostPriceArticle(std::intptr_t kind, std::intptr_t request, std::intptr_t size,
                                               std::intptr_t price)
{
    if ((kind != 1 && kind != 2) || request == 0 || price == 0 || !IsValidBlock(request, size))
        return 1;
    const CProjectDocument *document = FindProjectDocument();
    if (!document)
        return 1;
    CMemStream stream;
    stream.SetContent(reinterpret_cast<const void *>(request), std::uint32_t(size));
    PositionUnit unit;
    std::uint32_t priceMode = 0;
    if (!ReadArticleRequest(stream, nullptr, nullptr, &unit.Producer, &unit.PriceGroup, &unit.Count, &unit.ListPrice,
                            &priceMode))
        return 1;
    if (kind == 2) {
        if (document->PriceMode == 0)
            return 2;
        priceMode = document->PriceMode;
    }
    // The caller's value stays the price when the mode names no price.
    double value = *reinterpret_cast<const double *>(price);
    const int level = document->Project().PriceLevel;
    // A new document or price level starts an empty set of told faults, so each fault shows once
    // per document and level.
    if (document != m_pricedDocument || level != m_pricedLevel) {
        m_pricedDocument = document;
        m_pricedLevel = level;
        m_priceFaultsTold = {};
    }
    CPriceCalculator(m_prices, level, &m_priceFaultsTold).CalcUnitPrice(unit, priceMode, value);
    writeOut(price, value);
    return 0;
}

// Operation 1 writes the document's mode to the caller's word; operation 2 sets it from there and
// renumbers. Writing is refused during a rebuild. Any other operation answers 1, but only after
// the document has been marked modified.
std::intptr_t CHostFunctions::HostPriceMode(std::intptr_t operation, std::intptr_t priceMode, std::intptr_t,
                                            std::intptr_t)
{
    if (priceMode == 0)
        return 1;
    CProjectDocument *document = FindProjectDocument();
    if (!document || (operation == 2 && m_renumbering))
        return 1;
    // Also a read marks the project modified.
    m_context.SetModifiedFlag(*document);
    if (operation == 1) {
        writeOut(priceMode, document->PriceMode);
        return 0;
    }
    if (operation != 2)
        return 1;
    // A new mode changes the displayed prices, so it is counted as a change and the positions are
    // renumbered and shown again.
    document->PriceMode = *reinterpret_cast<const std::uint32_t *>(priceMode);
    ++m_changes;
    RenumberPositions(*document, false);
    RefillViews(*document);
    return 0;
}

// The answer points into m_translationAnswer and stays valid until the next Translate call.
std::intptr_t CHostFunctions::HostTranslate(std::intptr_t text, std::intptr_t section, std::intptr_t, std::intptr_t)
{
    // Never a null address, also when the text cannot be built.
    try {
        // A null text or section is read as an empty string. Otherwise the text is read up to its
        // terminating zero.
        const QString source = text ? QString::fromUtf16(reinterpret_cast<const char16_t *>(text)) : QString();
        const QString in = section ? QString::fromUtf16(reinterpret_cast<const char16_t *>(section)) : QString();
        m_translationAnswer = platform::equalsNoCaseAZ(in, kSettingsSection) ? m_translation.GetSetting(source)
                                                                              : m_translation.Lookup(source, in);
        return std::intptr_t(m_translationAnswer.utf16());
    } catch (...) {
        return std::intptr_t(kEmptyText);
    }
}
