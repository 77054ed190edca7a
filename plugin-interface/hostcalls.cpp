/*
 * Wraps the host's registry calls for plug-ins. CallHost forwards a command under owner 0 and sub
 * id 0. Each reader passes the addresses of a local data word and size word and passes a nonzero
 * answer straight back. Otherwise it copies the block they describe into a stream and parses it,
 * and any answer that cannot be taken over or read becomes 1.
 */
#include "plugin-interface/hostcalls.h"

#include "plugin-interface/articlerequest.h"

namespace {

// Copies a host answer of an address and a size into `stream`.
bool takeAnswer(std::intptr_t data, std::intptr_t size, CMemStream &stream)
{
    // IsValidBlock runs first, so a negative or oversized size, or a null address with a nonzero
    // size, never reaches SetContent. SetContent writes the bytes into the stream's own buffer.
    return IsValidBlock(data, size) && stream.SetContent(reinterpret_cast<const void *>(data), std::uint32_t(size));
}

}  // namespace

std::intptr_t CallHost(const HostFunctionTable *host, HostCommand command, std::intptr_t a, std::intptr_t b,
                       std::intptr_t c, std::intptr_t d)
{
    // A missing table or a missing CallFunction answers 1, the same as a refusing host.
    if (!host || !host->CallFunction)
        return 1;
    return host->CallFunction(0, 0, std::intptr_t(command), a, b, c, d);
}

std::intptr_t ReadHostPosition(const HostFunctionTable *host, std::intptr_t index, CMemStream &container)
{
    std::intptr_t data = 0;
    // A 32-bit PlugInSize, because the host writes that width through the size pointer.
    PlugInSize size = 0;
    const std::intptr_t answer = CallHost(host, HostCommand::GetPosition, index, std::intptr_t(&data),
                                          std::intptr_t(&size));
    if (answer != 0)
        return answer;
    return takeAnswer(data, size, container) ? 0 : 1;
}

std::intptr_t ReadHostPositionNumber(const HostFunctionTable *host, std::intptr_t index, std::intptr_t mode,
                                     QString &number)
{
    number.clear();
    std::intptr_t data = 0;
    PlugInSize size = 0;
    const std::intptr_t answer = CallHost(host, HostCommand::GetPositionNumber, index, std::intptr_t(&data),
                                          std::intptr_t(&size), mode);
    if (answer != 0)
        return answer;
    CMemStream stream;
    // Only the first string of the answer is read. `number` stays empty unless that read succeeds.
    return takeAnswer(data, size, stream) && stream.ReadStringW(number) ? 0 : 1;
}

std::intptr_t ReadHostMarkedPositions(const HostFunctionTable *host, QList<std::uint32_t> &indexes)
{
    indexes.clear();
    std::intptr_t data = 0;
    PlugInSize size = 0;
    const std::intptr_t answer = CallHost(host, HostCommand::GetMarkedPositions, 1, std::intptr_t(&data),
                                          std::intptr_t(&size));
    if (answer != 0)
        return answer;
    CMemStream stream;
    std::uint32_t count = 0;
    // Each index takes 4 bytes, so an impossible count answers 1 before the resize allocates: a
    // 12-byte answer leaves 8 bytes after its count, allowing at most 2.
    if (!takeAnswer(data, size, stream) || stream.ReadDWord(count) != 4 || count > stream.Remaining() / 4)
        return 1;
    indexes.resize(qsizetype(count));
    for (std::uint32_t &index : indexes)
        stream.ReadDWord(index);
    return 0;
}

std::intptr_t ReadHostArticlePrice(const HostFunctionTable *host, bool projectMode, std::uint32_t priceMode,
                                   double listPrice, QStringView producer, QStringView priceGroup, double &price)
{
    CMemStream request;
    WriteArticleRequest(request, u"", u"", producer, priceGroup, 1, listPrice, priceMode);
    // The request lives in a local stream whose address and length stay valid only for this call.
    // `projectMode` selects word 2, the project's PriceMode, and otherwise word 1.
    return CallHost(host, HostCommand::PriceArticle, projectMode ? 2 : 1, std::intptr_t(request.GetData()),
                    std::intptr_t(request.GetLength()), std::intptr_t(&price));
}

std::intptr_t ReadHostPriceMode(const HostFunctionTable *host, std::uint32_t &priceMode)
{
    std::uint32_t answered = 0;
    const std::intptr_t answer = CallHost(host, HostCommand::ProjectPriceMode, 1, std::intptr_t(&answered));
    // The caller sees 0 (no prices) whenever the host did not answer 0.
    priceMode = answer == 0 ? answered : 0;
    return answer;
}
