#pragma once
// The plug-in side of the host functions, shared by every plug-in: calling the
// host by command and taking over its answers, each copied at once (the
// host's answer buffers live only until its next call of the same function).
//
// Every function answers 1 without a host table, as a refusing host would.

#include "plugin-interface/memstream.h"
#include "plugin-interface/plugininterface.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>

std::intptr_t CallHost(const HostFunctionTable *host, HostCommand command, std::intptr_t a = 0, std::intptr_t b = 0,
                       std::intptr_t c = 0, std::intptr_t d = 0);

// Host function 5: a copy of the container of the position at `index`, at
// position 0 of `container`. The host's answer (0, 2 no such position, 1
// failed); 1 also for an answer that cannot be taken over.
std::intptr_t ReadHostPosition(const HostFunctionTable *host, std::intptr_t index, CMemStream &container);

// Host function 9: with `mode` 0 the number of the position at `index`, with
// 1 the suggested typed number for a new position. The host's answer (0, 2
// none, 1 failed); 1 also for an answer that cannot be read.
std::intptr_t ReadHostPositionNumber(const HostFunctionTable *host, std::intptr_t index, std::intptr_t mode,
                                     QString &number);

// Host function 4: the indexes of the positions marked in the active project
// window, in row order. The host's answer (0 or 1); 1 also for an answer that
// cannot be read.
std::intptr_t ReadHostMarkedPositions(const HostFunctionTable *host, QList<std::uint32_t> &indexes);

// Host function 10: one piece of an article priced with the project's
// discount settings, in the project's PriceMode (`projectMode`) or in
// `priceMode`. `price` goes in as the price kept when the mode prices nothing
// and comes out as the host's price. The host's answer (0 priced, 2 prices
// switched off with `price` untouched, 1 failed).
std::intptr_t ReadHostArticlePrice(const HostFunctionTable *host, bool projectMode, std::uint32_t priceMode,
                                   double listPrice, QStringView producer, QStringView priceGroup, double &price);

// Host function 11: the PriceMode of the active project. The host's answer (0
// or 1); `priceMode` is 0 (no prices) unless the host answered 0.
std::intptr_t ReadHostPriceMode(const HostFunctionTable *host, std::uint32_t &priceMode);
