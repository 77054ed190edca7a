#pragma once
// The user settings of the catalog plug-in, in the ini file beside the
// plug-in library under its own name ("<module>.ini"): the default
// combination of a new configuration, the widths of four list controls and
// the saved combination templates.

#include <QString>

#include <cstdint>
#include <vector>

// A saved combination template: its name (without ";") and its data string.
struct KombinationTemplateEntry
{
    QString name;
    QString data;
    bool operator==(const KombinationTemplateEntry &) const = default;
};

class CPlugInSettings
{
public:
    CPlugInSettings();
    ~CPlugInSettings();
    CPlugInSettings(const CPlugInSettings &) = default;
    CPlugInSettings &operator=(const CPlugInSettings &) = default;

    // "<folder><module>.ini"; `folder` ends with "/".
    static QString FilePath(const QString &folder, const QString &moduleName);

    // The defaults, then the file at `path` (kept for Save). A missing file
    // shows IDS_ERR_SETTINGS_MISSING; a file of another ID or version asks
    // IDS_ERR_SETTINGS_WRONG and loads only on Yes. False when the file was
    // not read (the defaults stay).
    bool Load(const QString &path);
    // Writes every key into the file (other keys of the file stay). False,
    // after IDS_ERR_SETTINGS_NOT_SAVED with the path and the reason, when it
    // could not be written whole or the file is there but cannot be read (the
    // file then stays as it was).
    bool Save() const;
    // Save without a message: false with the reason in `reason`.
    bool TrySave(QString *reason) const;
    const QString &Path() const { return m_path; }
    // The four combination defaults and the four width lists; the templates stay.
    void SetDefaults();

    std::int32_t insertRangeColourId = 0;   // KFID
    std::int32_t frameRangeColourId = 0;    // KRID
    std::uint32_t orientation = 0x40000000; // KA: 0x40000000 vertical, 0x80000000 horizontal
    std::int32_t insertCount = 2;           // KF
    std::vector<KombinationTemplateEntry> templates;
    // Percentages of the list's client width: parts list of the device
    // dialog, prices per programme, single-parts articles, parts dialog.
    std::vector<int> columnWidths1;
    std::vector<int> columnWidths2;
    std::vector<int> columnWidths3;
    std::vector<int> columnWidths4;

private:
    QString m_path;
};
