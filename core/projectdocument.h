#pragma once
// The window-free part of a project document: the project, its price display
// and the file and display commands. The program's document class adds the
// views, the modified flag and the dialogs on top of it.
//
// Messages and questions go through the prompt; the caller refills its views
// after every command that returns true or changes PriceMode.

#include "core/positionrefresher.h"
#include "core/projectdata.h"
#include "plugin-interface/pricemode.h"

#include <QString>

#include <memory>
#include <vector>

// A part of the document that a lower layer defines (the print form that
// printing and the exports read). The document owns its parts and deletes
// them with itself.
class DocumentPart
{
public:
    virtual ~DocumentPart();
};

class CProjectDocument
{
public:
    // Bits of PriceMode: the price shown and printed; 0 shows none.

    CProjectDocument();
    virtual ~CProjectDocument();

    CProjectData &Project() { return m_project; }
    const CProjectData &Project() const { return m_project; }
    std::uint32_t PriceMode = 0;  // not stored in the project file

    // A new project: the given price display and the level-0 rule "#", 1, 1, ".".
    void NewProject(std::uint32_t standardPriceMode);

    // Reads the file, takes the given price display and renumbers with every
    // position refreshed through its plug-in. False after a message: the
    // file cannot be read, the reader refused it (IDS_ERR_FILE_DAMAGED to IDS_ERR_FILE_CRC, or the
    // version question was declined) or the refresh failed (IDS_ERR_PROJECT_LOAD). The
    // plug-ins' host calls during the refresh must reach this document: the
    // program's refresher points the host functions here for each call.
    // ProjectRead() runs between reading and the refresh.
    bool OpenProjectFile(const QString &path, std::uint32_t standardPriceMode, PositionRefresher &plugins);
    // No project comes near this; a larger file is refused unread as one that cannot be read.
    static constexpr qint64 maxProjectFileSize = 256 * 1024 * 1024;
    // Writes the file through a temporary file in the same folder; a failure
    // is reported and leaves an existing file as it was.
    bool SaveProjectFile(const QString &path) const;

    // The price button with simple switching: purchase, selling, list, none,
    // purchase...; the VAT bit is kept for every mode but none.
    void StepPriceMode() { PriceMode = NextPriceMode(PriceMode); }
    // The price display dialog's choice (0, 1, 2 or 4) and its VAT box.
    void SetPriceModeChoice(std::uint32_t choice, bool withVat) { PriceMode = PriceModeFromChoice(choice, withVat); }
    // The VAT button: false (nothing changed) for PriceMode 0 and 8.
    bool ToggleVat();

    // The document's one part of type T, made on first use.
    template <typename T>
    T &Part()
    {
        for (const std::unique_ptr<DocumentPart> &part : m_parts.list)
            if (auto *found = dynamic_cast<T *>(part.get()))
                return *found;
        m_parts.list.push_back(std::make_unique<T>());
        return static_cast<T &>(*m_parts.list.back());
    }

    static std::uint32_t NextPriceMode(std::uint32_t mode);
    static std::uint32_t PriceModeFromChoice(std::uint32_t choice, bool withVat);

protected:
    // The file has been read and the plug-ins' refresh comes next: what the
    // refresh changes through the host functions counts as a change of the
    // opened project.
    virtual void ProjectRead() {}

private:
    CProjectData m_project;
    // A copied document starts without parts: they are caches of the runs.
    struct Parts
    {
        Parts() = default;
        Parts(const Parts &) {}
        Parts &operator=(const Parts &) { return *this; }
        std::vector<std::unique_ptr<DocumentPart>> list;
    };
    Parts m_parts;
};
