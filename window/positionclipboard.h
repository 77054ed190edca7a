#pragma once
// Where the project window's cut, copy and paste keep their positions: the
// bytes of one clipboard stream (WriteClipboardPositions) under the private
// format "kvtvx4". The program puts them on the system clipboard under the
// MIME type "application/x-kvtvx4"; tests keep them in memory.
//
// What Get answers comes from outside the program (any other process may
// have put it there) and is read as such.

#include <QByteArray>

#include <optional>

class PositionClipboard
{
public:
    virtual ~PositionClipboard() = default;

    // Replaces the clipboard's content by the stream; false when the
    // clipboard cannot take it.
    virtual bool Put(const QByteArray &stream) = 0;
    // The bytes held under the private format; none when it holds no such data.
    virtual std::optional<QByteArray> Get() const = 0;
    // Data of the private format is there (paste is enabled).
    virtual bool HasPositions() const = 0;
};
