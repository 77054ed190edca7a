/*
 * Refreshes one position by calling its plug-in's refresh callback through the host function
 * table. Around the call a scope object points the host functions at the document and switches
 * renumbering on, then restores both. The plug-in's answer is checked as a memory block and
 * decoded as a container before its bytes are handed back.
 */
#include "core/registryrefresher.h"

#include "core/decodedposition.h"
#include "core/functionregistry.h"
#include "core/hostfunctions.h"

namespace {

// Points the host functions at the document and holds back list changes for
// as long as a plug-in rebuilds one of its positions.
class RefreshScope
{
public:
    // The setters return the earlier target and renumbering state, which are kept so that nested
    // scopes restore in the right order.
    RefreshScope(CHostFunctions &host, CProjectDocument &document)
        : m_host(host), m_target(host.SetTargetDocument(&document)), m_renumbering(host.SetRenumbering(true))
    {
    }
    ~RefreshScope()
    {
        // Restored in reverse order of setting.
        m_host.SetRenumbering(m_renumbering);
        m_host.SetTargetDocument(m_target);
    }
    // Not copyable, so the earlier state is restored exactly once.
    RefreshScope(const RefreshScope &) = delete;
    RefreshScope &operator=(const RefreshScope &) = delete;

private:
    CHostFunctions &m_host;
    CProjectDocument *m_target;
    bool m_renumbering;
};

}  // namespace

CRegistryRefresher::CRegistryRefresher(CHostFunctions &host, CProjectDocument &document)
    : m_host(host), m_document(document)
{
}

std::int32_t CRegistryRefresher::RefreshPosition(std::uint32_t plugInTyp, std::uint32_t subId, std::uint32_t index,
                                                 const std::uint8_t *&data, std::uint32_t &size)
{
    // The pointer and size are passed to the plug-in by address as words, so it can replace them
    // with its rebuilt block.
    auto dataWord = std::intptr_t(data);
    auto sizeWord = PlugInSize(size);
    std::intptr_t answer = 0;
    {
        // The block ends the scope before the answer is checked, so the host is restored even when
        // the call throws.
        RefreshScope scope(m_host, m_document);
        answer = CFunctionRegistry::GetHostFunctionTable()->CallFunction(
            plugInTyp, subId, std::intptr_t(PlugInCallbackId::RefreshPosition), index, std::intptr_t(&dataWord),
            std::intptr_t(&sizeWord), 0);
    }
    // A result of -1 is passed on as it is; any other nonzero result becomes 1.
    if (answer != 0)
        return answer == -1 ? -1 : 1;
    if (!IsValidBlock(dataWord, sizeWord))
        return 1;
    // The returned block becomes m_answer's content, which data and size below point into until
    // the next call.
    m_answer.SetContent(reinterpret_cast<const void *>(dataWord), std::uint32_t(sizeWord));
    // A block the container reader refuses counts as not refreshed.
    if (!DecodePositionContainer(m_answer))
        return 1;
    data = m_answer.GetData();
    size = m_answer.GetLength();
    return 0;
}
