#pragma once
// The system clipboard as the project window's position clipboard: the
// stream under the MIME type "application/x-kvtvx4", so that other project
// windows and other running programs paste it.

#include "window/positionclipboard.h"

class CSystemPositionClipboard : public PositionClipboard
{
public:
    bool Put(const QByteArray &stream) override;
    std::optional<QByteArray> Get() const override;
    bool HasPositions() const override;
};
