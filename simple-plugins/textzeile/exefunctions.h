#pragma once
// Builds and stores Textzeile's text lines (PlugInTyp 4, kind 1): one line
// of text without number and price. The private data is the text as
// versioned string data.

#include "simple-plugins/frame/exefunctionsbase.h"

struct OwnPosition;

namespace textzeile {

class CExeFunctions : public CExeFunctionsBase
{
public:
    using CExeFunctionsBase::CExeFunctionsBase;

    static constexpr std::uint32_t kTextLine = 1;

    // Stores the text line as Mode says (see CExeFunctionsBase::Store); a
    // failure is reported with the program-fault box. 1 stored, 0 failed.
    int SaveTextzeile(const QString &text, CMemStream *output);
    // Callback 4's work: the parsed text line stored again into `output`.
    // False when its private data cannot be read or the save fails.
    bool Refresh(OwnPosition &position, CMemStream &output);
};

}  // namespace textzeile
