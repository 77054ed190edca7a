#pragma once
// The host functions: what a plug-in may do to a project, called as
// CallFunction(0, 0, HostCommand, a, b, c, d) (see HostCommand for the words).
//
// They act on one project document, found afresh at each call: the target
// document while the plug-ins rebuild the positions of a document (its
// opening or renumbering), else the active project window's document.
// While the plug-ins rebuild positions, the functions that change a position
// list (1, 2, 6 and 11 set) refuse with 1: the renumbering walks that list.
//
// The host hands out answers (functions 4, 5, 9, 12) in buffers of its own,
// each valid until the next call of the same function; the caller copies
// them and frees nothing. No exception leaves a host function.
//
// Program faults (a call without a project document for 1, 2 and 5, without a
// project view for 4) are reported with IDS_PROGRAM_FAULT and the source name
// "VarnexExe"; every other refusal shows only in the result.
//
// One object per process registers the functions; its destruction empties
// the registry, whose entries lead to it.

#include "core/hostcontext.h"
#include "core/pricecalculator.h"

#include "plugin-interface/bytebuffer.h"
#include "plugin-interface/plugininterface.h"

#include <QString>

#include <cstdint>

class CPriceSettings;
class CProjectDocument;
class CTranslation;

class CHostFunctions
{
public:
    // All three must outlive the object. Host function 10 prices with
    // `prices`, host function 12 reads `translation`.
    CHostFunctions(HostContext &context, const CPriceSettings &prices, const CTranslation &translation);
    CHostFunctions(const CHostFunctions &) = delete;
    CHostFunctions &operator=(const CHostFunctions &) = delete;
    ~CHostFunctions();

    // Registers host functions 1 to 7 and 9 to 12 under (0, 0, number) in
    // ascending order and makes this object the one they act on.
    void RegisterHostFunctions();

    // The target document when set, else the active one; null for none.
    CProjectDocument *FindProjectDocument() const;
    // Both answer the previous value, for the caller to restore.
    CProjectDocument *SetTargetDocument(CProjectDocument *document);
    bool SetRenumbering(bool renumbering);
    bool IsRenumbering() const { return m_renumbering; }
    // While deferred, host functions 1 and 2 change the list without
    // renumbering or refilling the views, so that adding many positions
    // costs one renumbering (host function 6 renumbers as always). Ending the
    // deferral renumbers the project once when a change is still waiting.
    // Answers the previous value.
    bool SetDeferredRenumbering(bool deferred);

    // The changes the host functions made to a project (adding, replacing,
    // refreshing, a new price display), counted; and whether the views were
    // refilled after the last of them. A command that had a plug-in change
    // the project through them refills only what the views do not show yet.
    std::uint64_t Changes() const { return m_changes; }
    bool ViewsShowChanges() const { return m_shownChanges == m_changes; }

    // Renumbers the document, asking the owning plug-ins (callback 4) to
    // rebuild the positions that need it, or every position with
    // `refreshAll`. The result of CProjectData::RenumberPositions.
    bool RenumberPositions(CProjectDocument &document, bool refreshAll);

    // The host functions by number, with the words of HostCommand.
    std::intptr_t HostAddPosition(std::intptr_t mode, std::intptr_t index, std::intptr_t data, std::intptr_t size);
    std::intptr_t HostReplacePosition(std::intptr_t index, std::intptr_t data, std::intptr_t size,
                                      std::intptr_t noRenumber);
    std::intptr_t HostNoOperation(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d);
    std::intptr_t HostGetMarkedPositions(std::intptr_t kind, std::intptr_t dataOut, std::intptr_t sizeOut,
                                         std::intptr_t d);
    std::intptr_t HostGetPosition(std::intptr_t index, std::intptr_t dataOut, std::intptr_t sizeOut, std::intptr_t d);
    std::intptr_t HostRefreshPositions(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d);
    std::intptr_t HostGetLastPositionIndex(std::intptr_t a, std::intptr_t b, std::intptr_t c, std::intptr_t d);
    std::intptr_t HostGetPositionNumber(std::intptr_t index, std::intptr_t dataOut, std::intptr_t sizeOut,
                                        std::intptr_t mode);
    std::intptr_t HostPriceArticle(std::intptr_t kind, std::intptr_t request, std::intptr_t size,
                                   std::intptr_t price);
    std::intptr_t HostPriceMode(std::intptr_t operation, std::intptr_t priceMode, std::intptr_t c, std::intptr_t d);
    std::intptr_t HostTranslate(std::intptr_t text, std::intptr_t section, std::intptr_t c, std::intptr_t d);

private:
    // The document a host function that changes the list works on, with the
    // caller's container copied; null when the call is refused (during a
    // renumbering, an unreadable container, no project document).
    CProjectDocument *DocumentForChange(std::intptr_t data, std::intptr_t size, CByteBuffer &container);
    // Copies the bytes into the answer buffer and writes its address and
    // size into the caller's words; false when the copy cannot be allocated.
    static bool Answer(CByteBuffer &buffer, const void *data, std::uint32_t size, std::intptr_t dataOut,
                       std::intptr_t sizeOut);
    void Changed(CProjectDocument &document, bool renumber);
    void RefillViews(CProjectDocument &document);

    HostContext &m_context;
    const CPriceSettings &m_prices;
    const CTranslation &m_translation;
    CProjectDocument *m_target = nullptr;
    bool m_renumbering = false;
    bool m_deferred = false;
    bool m_renumberWaiting = false;
    std::uint64_t m_changes = 0;
    std::uint64_t m_shownChanges = 0;
    // Host function 10 is asked article by article (a plug-in's list asks
    // on every repaint): a fault of the project's prices is told once per
    // project and selling-price level.
    const CProjectDocument *m_pricedDocument = nullptr;
    int m_pricedLevel = 0;
    PriceFaults m_priceFaultsTold;
    CByteBuffer m_markedAnswer;
    CByteBuffer m_positionAnswer;
    CByteBuffer m_numberAnswer;
    QString m_translationAnswer;
};
