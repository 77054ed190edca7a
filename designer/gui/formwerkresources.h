#pragma once
// The designer's resource module "Formwerk": string table, menus,
// accelerators and dialog templates, built in (the designer ships no
// language bundle). Made on first use and kept for the process.

#include "platform/resourcemodule.h"

const platform::ResourceModule &FormwerkResources();
