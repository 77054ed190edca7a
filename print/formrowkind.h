#pragma once
// The form rows of the page layout's own lines: PlugInTyp MainProgram with
// these PlugInPositionIDs. A position prints with the row of its plug-in and
// kind, and without one with the general row (MainProgram, General).

namespace FormRowKind {

// The PlugInTyp of the main program's own rows; the plug-ins number theirs from 1.
constexpr int MainProgram = 0;

constexpr int General = 0;
constexpr int ColumnHeader = 800;
constexpr int ClosingNet = 1000;
constexpr int ClosingTax = 1001;
constexpr int ClosingGross = 1002;
constexpr int ClosingText = 1003;
constexpr int PgSum = 1005;

}  // namespace FormRowKind
