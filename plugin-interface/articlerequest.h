#pragma once
// The stream a plug-in sends with host function 10 to have an article priced
// with the project's discount settings.
//
// Layout: u32 version 2, text 1, text 2 (both ignored by the host), producer,
// price group (strings in the current form), u32 count word, f64 list price,
// u32 price mode.

#include "plugin-interface/memstream.h"

constexpr std::uint32_t kArticleRequestVersion = 2;

// Empties the target first.
void WriteArticleRequest(CMemStream &target, QStringView text1, QStringView text2, QStringView producer,
                         QStringView priceGroup, std::uint32_t countWord, double listPrice,
                         std::uint32_t priceMode);

// Every output may be null. False for a version other than 2 or a stream
// too short for its fields.
bool ReadArticleRequest(CMemStream &source, QString *text1, QString *text2, QString *producer, QString *priceGroup,
                        std::uint32_t *countWord, double *listPrice, std::uint32_t *priceMode);
