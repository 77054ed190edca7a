/*
 * Serializes and parses the article request stream in a fixed field order. Writing empties the
 * target and appends each field. Reading starts at position 0 with the failure flag cleared, fills
 * locals first, and copies them to the caller's pointers only after the whole record has parsed,
 * so a rejected stream leaves every output as it was.
 */
#include "plugin-interface/articlerequest.h"

namespace {

// Writes through an optional output pointer; a null pointer just discards the value.
template <typename T>
void store(T *out, const T &value)
{
    if (out)
        *out = value;
}

}  // namespace

void WriteArticleRequest(CMemStream &target, QStringView text1, QStringView text2, QStringView producer,
                         QStringView priceGroup, std::uint32_t countWord, double listPrice,
                         std::uint32_t priceMode)
{
    target.Truncate(0);
    target.WriteDWord(kArticleRequestVersion);
    target.WriteString(text1);
    target.WriteString(text2);
    target.WriteString(producer);
    target.WriteString(priceGroup);
    target.WriteDWord(countWord);
    target.WriteDouble(listPrice);
    target.WriteDWord(priceMode);
}

bool ReadArticleRequest(CMemStream &source, QString *text1, QString *text2, QString *producer, QString *priceGroup,
                        std::uint32_t *countWord, double *listPrice, std::uint32_t *priceMode)
{
    source.Seek(0);
    // A failure left over from earlier use is cleared, because the Failed() checks below must
    // reflect only this read.
    source.ClearFailed();
    std::uint32_t version = 0;
    source.ReadDWord(version);
    if (source.Failed() || version != kArticleRequestVersion)
        return false;
    QString texts[4];
    for (QString &text : texts)
        source.ReadStringW(text);
    std::uint32_t count = 0;
    double price = 0;
    std::uint32_t mode = 0;
    source.ReadDWord(count);
    source.ReadDouble(price);
    source.ReadDWord(mode);
    // One check after the last field catches a short read anywhere among the strings and numbers.
    if (source.Failed())
        return false;
    store(text1, texts[0]);
    store(text2, texts[1]);
    store(producer, texts[2]);
    store(priceGroup, texts[3]);
    store(countWord, count);
    store(listPrice, price);
    store(priceMode, mode);
    return true;
}
