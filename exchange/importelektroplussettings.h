#pragma once
// The import settings of the Raumplaner import, read from
// "ImportElektroplus.xml" in the program-data folder when the object is
// constructed: the catalog device codes (device id k and extras e) of each
// device kind, the colours of inserts and frames, the device names and the
// net price of one lamp connection. A file that cannot be read or is refused
// leaves every number 0 and every name empty.
//
// The three position writers hand one position each to the host (host
// function 1, append) in the private formats of the title, catalog and free
// position plug-ins; the host's refresh afterwards has each plug-in rebuild
// its positions from that data.

#include "exchange/raumplanerroom.h"

#include <QString>

#include <array>
#include <cstdint>

class CAppContext;
struct HostFunctionTable;

class CImportElektroplusSettings
{
public:
    // Refuses files above this size before reading them.
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

    // Settings without a file: every number 0, every name empty.
    CImportElektroplusSettings() = default;
    // Reads the settings file at `path` (messages through the platform prompt).
    explicit CImportElektroplusSettings(const QString &path);

    // <program folder><program-data folder>/ImportElektroplus.xml
    static QString DefaultPath(const CAppContext &context);

    // The whole file as text: UTF-16LE after a byte-order mark FF FE, else
    // Windows-1252, each up to the first NUL. False after a message for an
    // empty path, a file that cannot be opened or is too large, or one with
    // NULs inside (a binary file); `text` is then empty.
    static bool LoadFileText(const QString &path, QString &text);
    // The conversion of LoadFileText for a file's bytes, without the size check.
    static bool ConvertFileText(const QByteArray &bytes, QString &text);

    bool Load(const QString &path);
    // Load for the file's text: the header's question, then the settings.
    bool LoadText(const QString &text);

    // The name of device type 1 to 5; "### Fehler ###" for any other.
    QString GetDeviceName(std::int32_t type) const;

    struct DeviceCodes
    {
        std::int32_t K = 0;  // catalog device id of the insert
        std::int32_t E = 0;  // its extras
    };
    // Codes of types 1 to 4; null for any other type.
    const DeviceCodes *GetDeviceCodes(std::int32_t type) const;

    enum class WriteResult { Written, Refused, Failed };
    // Each appends one position through `host`. Failed: the host refused it
    // (after the writer's message); Refused: a combination with a slot of no
    // combination device type, without a message.
    WriteResult AddTitel(const RaumplanerRoom &room, const HostFunctionTable *host) const;
    WriteResult AddDevice(const RaumplanerItem &item, const HostFunctionTable *host) const;
    WriteResult AddFreePosition(const RaumplanerItem &item, const HostFunctionTable *host) const;

    std::int32_t ColourInsert = 0;
    std::int32_t ColourFrame = 0;
    double LampPrice = 0;

private:
    std::array<DeviceCodes, 5> m_codes{};  // by type, index 0 unused
    std::array<QString, 6> m_names;        // by type, index 0 unused
};
