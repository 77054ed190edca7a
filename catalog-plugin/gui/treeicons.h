#pragma once
// The pictures of the plug-in's trees: a group (a folder, open when
// selected), a group without a device this programme and colour offer here
// (a grey folder), a device they offer here (green), one they do not (grey),
// and a catalog article.

#include <QIcon>

namespace varnex {

enum class TreeIcon { Group, GroupNotHere, Device, DeviceNotHere, Article };

QIcon treeIcon(TreeIcon kind);

}  // namespace varnex
