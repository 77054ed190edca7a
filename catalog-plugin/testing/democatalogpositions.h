#pragma once
// Every position the catalog plug-in can put into a project from a catalog,
// for the tests that judge what the default forms make of the installation's
// own demo catalog.

#include "plugin-interface/bytebuffer.h"

#include <QList>
#include <QString>

// The position containers, written by the plug-in's own position builders
// exactly as they go into a project, for the catalog in `catalogFolder`
// (ending with "/", as beside the plug-in): each article as a single part;
// each insert device in every offered range-colour and orientation, in its
// frame and without one, with every extras variant and every choice of its
// property groups, nested ones included; frames of every gang count with and
// without their extras, in every frame colour, with the sealing inserts the
// sealed frames are made for; each complete device the same way.
// Combinations the plug-in's check marks as faulty are left out; those
// without a frame are saved incomplete, as the plug-in saves them.
// Quantities alternate between 1 and 1250 (the plug-in's quantity fields
// take whole numbers). Empty when the catalog does not load.
QList<CByteBuffer> DemoCatalogPositions(const QString &catalogFolder);
